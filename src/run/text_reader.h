// Reading a text file line by line, with the line-end rules of the host board's files: CR or
// CR LF ends a line, a lone LF (and a CR right after it) is part of the text, NUL is dropped,
// and Ctrl-Z or the physical end ends the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/file_system.h"
#include "run/text.h"

namespace boardlst {

class TextReader {
 public:
  // Closes any file open before. A failed opening leaves the reader closed.
  Status open(FileSystem& fileSystem, const std::string& name);
  void close();
  bool isOpen() const { return file_ != nullptr; }

  // True when the end was reached, the next byte is Ctrl-Z, there is no next byte, or no file is
  // open. Looks at the next byte without taking it. Asked before every line, so kept inline.
  bool atEnd() {
    if (!file_ || endReached_)
      return true;
    if (position_ == filled_ && !refill())
      return true;
    return buffer_[position_] == kCtrlZ;
  }

  // Reads one line into line, without its line end, cut to kMaxTextLength characters. Fails, and
  // leaves line as it was, when the file is at its end or not open.
  bool readLine(std::string& line);
  // The same, but line views the reader's own bytes, valid until the next read: a line that lies
  // whole in the buffer is not copied at all.
  bool readLine(std::string_view& line);

 private:
  // The next byte as 0..255, or -1 at the physical end (a read error counts as the end).
  int peekByte();
  bool refill();

  std::unique_ptr<InputFile> file_;
  std::string copied_;  // a line readLine(std::string_view&) could not view in place
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool endReached_ = false;
};

}  // namespace boardlst
