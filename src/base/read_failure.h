// The first file of a run that could not be read whole. The list is then not published, as it
// would lack what the file holds; every reader's failure is noted before its file is closed.
#pragma once

#include <string>

#include "base/text.h"
#include "base/text_reader.h"

namespace boardlst {

class ReadFailure {
 public:
  // Keeps the reader's failure, if it has one and none was kept before.
  void note(const TextReader& reader) {
    if (text_.empty() && !reader.failure().ok())
      text_ = "cannot read " + shownName(reader.name()) + ": " + reader.failure().reason;
  }
  // Empty while every file read was read whole.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace boardlst
