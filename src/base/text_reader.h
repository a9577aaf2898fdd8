// Reading a text file line by line, with the line-end rules of the host board's files: CR or
// CR LF ends a line, a lone LF (and a CR right after it) is part of the text, NUL is dropped,
// and Ctrl-Z or the physical end ends the file. A file whose text holds no CR at all but LFs
// (saved by a Linux editor) is read with LF line ends: under the host board's rules it would be
// one line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/dos_names.h"
#include "base/file_system.h"
#include "base/line_end_scan.h"
#include "base/text.h"

namespace boardlst {

class TextReader {
 public:
  // Closes any file open before. A failed opening leaves the reader closed. When no file of
  // exactly that name exists, the one file whose name differs only in the case of its letters is
  // opened instead (see dos_names.h).
  Status open(FileSystem& fileSystem, const std::string& name);
  // Other-cased names are then looked up in listings shared with the run's other readers.
  void shareListings(FolderListings* listings) { listings_ = listings; }
  // How the last opening found its file, and how it ended.
  const NameMatch& nameMatch() const { return nameMatch_; }
  const Status& openStatus() const { return openStatus_; }
  // The first failure to open (for any reason but a missing file) or to read the file: the run
  // must not take what was read for the whole file. Ok otherwise; cleared by close().
  const Status& failure() const { return failure_; }
  // The name the last opening tried (the other-cased one it found, if any).
  const std::string& name() const { return nameMatch_.name; }

  // The line ends met so far in the open file. A file written on Linux has lone LFs, which the
  // host board's rules keep inside the text: the checking report and the warnings look here.
  struct LineEnds {
    std::uint64_t crLf = 0;
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;  // lone LFs, each kept in its line's text
  };
  const LineEnds& lineEnds() const { return lineEnds_; }
  // True when the file's text (up to its first Ctrl-Z) holds LFs and no CR, so an LF ends a line;
  // known from the first LF on.
  bool lfLineEnds() const { return lfRule_ == LfRule::endsLine; }
  // True when the file starts with a UTF-8 byte order mark (known once a line was read).
  bool startsWithByteOrderMark() const { return byteOrderMark_; }
  // A regular file is read up to the size it had when it was opened: the host board may append to
  // an answer file while the run reads it. True once the end was reached when the file had grown
  // (or shrunk) meanwhile; sizeWhenOpened and sizeAtEnd then tell by how much.
  bool changedWhileRead() const { return sizeAtEnd_ != sizeWhenOpened_ && sizeKnown_; }
  bool grewWhileRead() const { return sizeKnown_ && sizeAtEnd_ > sizeWhenOpened_; }
  std::uint64_t sizeWhenOpened() const { return sizeWhenOpened_; }
  std::uint64_t sizeAtEnd() const { return sizeAtEnd_; }
  // True when a Ctrl-Z ended the text, whatever came after it.
  bool endedByTextEnd() const { return endedByTextEnd_; }
  // Reads on past the Ctrl-Z that ended the text, to the physical end, giving every line (by the
  // same line-end rules) to lineAfterEnd; a report wants to know what was never read. Gives the
  // file's real size.
  template <typename Visit>
  std::uint64_t readPastTextEnd(Visit lineAfterEnd) {
    if (!file_ || !endedByTextEnd_)
      return bytesTaken();
    endReached_ = false;
    passingTextEnd_ = true;
    if (position_ < filled_ && bytes_[position_] == kCtrlZ)
      ++position_;  // the Ctrl-Z itself, when it stood at a line's start
    std::string line;
    while (readLine(line))
      lineAfterEnd(std::string_view(line));
    return bytesTaken();
  }
  // The lines given from the open file so far.
  std::uint64_t linesRead() const { return linesRead_; }
  // The bytes taken from the open file so far: its size, once its physical end was read.
  std::uint64_t bytesTaken() const { return loadedBefore_ + position_; }
  void close();
  bool isOpen() const { return file_ != nullptr; }

  // True when the end was reached, the next byte is Ctrl-Z, there is no next byte, or no file is
  // open. Looks at the next byte without taking it. Asked before every line, so kept inline.
  bool atEnd() {
    if (!file_ || endReached_)
      return true;
    if (position_ == filled_ && !refill())
      return true;
    if (bytes_[position_] != kCtrlZ || passingTextEnd_)
      return false;
    endedByTextEnd_ = true;
    return true;
  }

  // Reads one line into line, without its line end, cut to kMaxTextLength characters. Fails, and
  // leaves line as it was, when the file is at its end or not open.
  bool readLine(std::string& line);
  // The same, but line views the reader's own bytes, valid until the next read: a line that lies
  // whole in the buffer is not copied at all. Inline: an answer file has a line for every answer.
  bool readLine(std::string_view& line) {
    if (atEnd())
      return false;
    // Nearly every line lies whole in the buffer and ends in CR LF, CR or Ctrl-Z with its end in
    // the buffer too: it is viewed where it is. Anything else takes the copying way.
    const char* start = bytes_ + position_;
    std::size_t length = bytesBeforeLineControl(start, filled_ - position_);
    std::size_t end = position_ + length;
    if (length <= kMaxTextLength && end + 1 < filled_) {
      char c = bytes_[end];
      if (c == kCr) {
        lfRule_ = LfRule::inText;
        position_ = end + 1;
        if (bytes_[position_] == kLf) {
          ++position_;
          ++lineEnds_.crLf;
        } else {
          ++lineEnds_.cr;
        }
        ++linesRead_;
        line = {start, length};
        return true;
      }
      if (c == kLf && lfRule_ == LfRule::endsLine) {
        position_ = end + 1;
        ++lineEnds_.lf;
        ++linesRead_;
        line = {start, length};
        return true;
      }
      if (c == kCtrlZ && !passingTextEnd_) {
        position_ = end + 1;
        endReached_ = endedByTextEnd_ = true;
        ++linesRead_;
        line = {start, length};
        return true;
      }
    }
    return readLineCopied(line);
  }

 private:
  // readLine(std::string_view&) for a line it cannot view in place.
  bool readLineCopied(std::string_view& line);
  // The next byte as 0..255, or -1 at the physical end (a read error ends the file too, and is
  // kept in failure_).
  int peekByte();
  bool refill();
  // At the first LF met before any CR: looks through the whole text for a CR, in a second
  // opening of the file, so the file's line ends are known before its first line is given.
  void decideLfRule();
  // Called with each load: the first one tells whether the file starts with a byte order mark.
  void noteFirstBytes();
  // At the end of the file: its size now, against the size it had when it was opened.
  void noteSizeAtEnd();

  enum class LfRule { undecided, inText, endsLine };

  std::unique_ptr<InputFile> file_;
  std::string copied_;              // a line readLine(std::string_view&) could not view in place
  std::unique_ptr<char[]> buffer_;  // what read() loads; made at the first read
  const char* bytes_ = nullptr;     // the bytes loaded: the buffer, or a window of the file
  bool viewing_ = true;             // the file may still show its bytes in place
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool endReached_ = false;
  std::uint64_t loadedBefore_ = 0;  // the bytes of the buffers loaded before the current one
  LineEnds lineEnds_;
  std::uint64_t linesRead_ = 0;
  NameMatch nameMatch_;
  Status openStatus_;
  FileSystem* fileSystem_ = nullptr;  // where the open file is, for decideLfRule
  LfRule lfRule_ = LfRule::undecided;
  bool byteOrderMark_ = false;
  bool endedByTextEnd_ = false;
  bool passingTextEnd_ = false;  // readPastTextEnd: a Ctrl-Z is text
  bool sizeKnown_ = false;       // a regular file: read up to sizeWhenOpened_
  std::uint64_t sizeWhenOpened_ = 0;
  std::uint64_t sizeAtEnd_ = 0;  // its size when its end was reached
  Status failure_;
  FolderListings* listings_ = nullptr;
};

}  // namespace boardlst
