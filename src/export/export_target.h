// Where an export goes: standard output, or a file that is written under a temporary name and
// put in place whole, so a failed export never leaves half a file and a reader of the file sees
// the old export or the new one.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "run/file_system.h"

namespace boardlst {

class ExportTarget {
 public:
  virtual ~ExportTarget() = default;
  // Nothing is written after a failure; the first one is kept for the message.
  virtual void write(std::string_view bytes) = 0;
  // Makes the export complete where it goes; false when it is not.
  virtual bool finish() = 0;
  // What went wrong, e.g. "cannot write boards.json: No space left on device".
  virtual const std::string& failure() const = 0;
};

std::unique_ptr<ExportTarget> standardOutputTarget(std::ostream& out);

// The file is only replaced by finish(); a target destroyed before that removes what it wrote.
std::unique_ptr<ExportTarget> fileTarget(FileSystem& fileSystem, const std::string& name);

}  // namespace boardlst
