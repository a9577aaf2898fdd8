// A text file written by appending lines, as the list file is. Opening searches the last 128
// bytes for a Ctrl-Z and writes over the first one found, so a file that ends in the old DOS
// end-of-text mark is continued in place. The first failure (open, write, close) is kept so the
// run can say at its end why its output is incomplete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "run/file_system.h"

namespace boardlst {

class TextAppender {
 public:
  explicit TextAppender(std::string name) : name_(std::move(name)) {}
  ~TextAppender();
  TextAppender(const TextAppender&) = delete;
  TextAppender& operator=(const TextAppender&) = delete;

  const std::string& name() const { return name_; }

  // Opens for appending (closing first); creates the file when it does not exist.
  void open(FileSystem& fileSystem);
  // Writes out what is buffered and closes; nothing is added and the file is not shortened.
  void close();
  bool isOpen() const { return file_ != nullptr; }

  // Writes are skipped silently while the file is not open.
  void writeLine(std::string_view text);
  void writeText(std::string_view text);
  // n modulo 255 blanks; none when n is negative.
  void writeBlanks(int n);

  // Keeps a failure that concerns this file; only the first one is kept.
  void noteFailure(std::string_view what, const Status& status);
  const std::string& failure() const { return failure_; }

 private:
  void flush();

  std::string name_;
  std::unique_ptr<UpdateFile> file_;
  std::uint64_t position_ = 0;
  std::string pending_;
  std::string failure_;
};

}  // namespace boardlst
