// A text file written by appending lines, as the list file is. Opening searches the last 128
// bytes for a Ctrl-Z and writes over the first one found, so a file that ends in the old DOS
// end-of-text mark is continued in place. The first failure (open, write, close) is kept so the
// run can say at its end why its output is incomplete.
//
// The list is "closed and opened again" before every board. reopen() gives the bytes that would
// give without touching the file: the appender knows what the file ends with (what it found at
// the real opening, overlaid with everything written since), so it applies the same Ctrl-Z search
// to those bytes in memory and only moves its write position. A failed write leaves the file's
// contents unknown, and so does a file that is not open: reopen() then opens it for real.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "base/byte_buffer.h"
#include "base/file_system.h"

namespace boardlst {

class TextAppender {
 public:
  explicit TextAppender(std::string name) : name_(name), path_(std::move(name)) {}
  ~TextAppender();
  TextAppender(const TextAppender&) = delete;
  TextAppender& operator=(const TextAppender&) = delete;

  // The name failures are reported under.
  const std::string& name() const { return name_; }
  // Where the text really goes (the name itself unless set): a new version of the file being
  // written beside it. Empty: nowhere, every open and write is skipped without a failure.
  void writeTo(std::string path) { path_ = std::move(path); }
  // With true, close() first puts everything written on the disk itself; a failure to do so is
  // a failed write.
  void setDurable(bool yes) { durable_ = yes; }

  // Opens for appending (closing first); creates the file when it does not exist.
  void open(FileSystem& fileSystem);
  // Writes out what is buffered and closes; nothing is added and the file is not shortened.
  void close();
  bool isOpen() const { return file_ != nullptr; }

  // Has the effect of close() followed by open(): what follows is written where opening the file
  // again for appending would write it.
  void reopen(FileSystem& fileSystem);
  // With true, reopen() really closes and opens the file (the slow way, kept to test the other).
  void setReopenForReal(bool yes) { reopenForReal_ = yes; }

  // Writes are skipped silently while the file is not open.
  void writeLine(std::string_view text);
  // The pieces one after the other, as one line.
  void writeLine(std::initializer_list<std::string_view> pieces);
  void writeText(std::string_view text);
  // Room at the end of what is buffered for a line of up to maxSize bytes, so the line is built
  // where it is written instead of being copied there (the list's record lines are); finishLine()
  // ends it. Null while writes are skipped, and finishLine(nullptr) then does nothing.
  char* startLine(std::size_t maxSize);
  // Ends the line begun by startLine() at end, with CR LF; the room after it is given back.
  void finishLine(char* end);
  // n modulo 255 blanks; none when n is negative.
  void writeBlanks(int n);

  // Keeps a failure that concerns this file; only the first one is kept.
  void noteFailure(std::string_view what, const Status& status);
  const std::string& failure() const { return failure_; }

 private:
  void flush();
  // Flushes and closes; with sync, puts the bytes on the disk first.
  void closeFile(bool sync);
  // Keeps fileSize_ and tail_ up to date for bytes written at offset.
  void noteWritten(std::uint64_t offset, std::string_view bytes);
  // Where opening the file for appending would start writing, once pending_ is written: the
  // first Ctrl-Z among its last 128 bytes, else its end.
  std::uint64_t appendPosition() const;

  std::string name_;
  std::string path_;
  bool durable_ = false;
  std::unique_ptr<UpdateFile> file_;
  std::uint64_t position_ = 0;  // where pending_ goes
  ByteBuffer pending_;
  std::string failure_;

  // What the file holds (pending_ not yet written): its size and (at least) its last 128 bytes,
  // or all of it when it is shorter. Valid while tailKnown_; position_ never exceeds fileSize_.
  std::uint64_t fileSize_ = 0;
  std::string tail_;
  bool tailKnown_ = false;
  // Where the file as it will be ended when a search last found no Ctrl-Z in its last 128
  // bytes; bytes have only been added after it since. kNotSearched when there is no such search.
  static constexpr std::uint64_t kNotSearched = UINT64_MAX;
  std::uint64_t ctrlZFreeEnd_ = kNotSearched;
  bool reopenForReal_ = false;
};

}  // namespace boardlst
