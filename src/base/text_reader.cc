// Line reading; see text_reader.h.
#include "base/text_reader.h"

#include <algorithm>
#include <cstdint>

#include "base/text.h"

namespace boardlst {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kViewSize = 1024 * 1024;  // a window of a large file (see refill())

}  // namespace

Status TextReader::open(FileSystem& fileSystem, const std::string& name) {
  close();
  nameMatch_ = NameMatch{NameMatch::Kind::exact, name, {}, {}};
  Status status = fileSystem.openForReading(name, file_);
  if (status.notFound() && !name.empty()) {
    nameMatch_ = listings_ != nullptr ? listings_->match(fileSystem, name)
                                      : matchIgnoringCase(fileSystem, name);
    if (nameMatch_.kind == NameMatch::Kind::caseVariant)
      status = fileSystem.openForReading(nameMatch_.name, file_);
  }
  if (!status.ok())
    file_.reset();
  if (!status.ok() && !status.notFound())
    failure_ = status;
  openStatus_ = status;
  fileSystem_ = &fileSystem;
  sizeKnown_ = file_ && file_->sizeWhenOpened(sizeWhenOpened_);
  sizeAtEnd_ = sizeWhenOpened_;
  return status;
}

void TextReader::close() {
  file_.reset();
  buffer_.reset();
  bytes_ = nullptr;
  viewing_ = true;
  position_ = filled_ = 0;
  endReached_ = false;
  lineEnds_ = {};
  linesRead_ = 0;
  loadedBefore_ = 0;
  failure_ = Status::success();
  lfRule_ = LfRule::undecided;
  byteOrderMark_ = false;
  endedByTextEnd_ = false;
  passingTextEnd_ = false;
  sizeKnown_ = false;
  sizeWhenOpened_ = sizeAtEnd_ = 0;
}

void TextReader::decideLfRule() {
  lfRule_ = LfRule::inText;
  std::unique_ptr<InputFile> second;
  if (fileSystem_ == nullptr || !fileSystem_->openForReading(nameMatch_.name, second).ok())
    return;
  // Loaded as refill() loads: a window of the file where it can be shown, else a read.
  std::unique_ptr<char[]> buffer;
  for (;;) {
    std::string_view bytes;
    if (!second->view(kViewSize, bytes).ok() || bytes.empty()) {
      if (!buffer)
        buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
      std::size_t got = 0;
      if (!second->read(buffer.get(), kBufferSize, got).ok() || got == 0)
        break;
      bytes = {buffer.get(), got};
    }
    for (char c : bytes) {
      if (c == kCr)
        return;
      if (c == kCtrlZ) {
        lfRule_ = LfRule::endsLine;
        return;
      }
    }
  }
  lfRule_ = LfRule::endsLine;
}

bool TextReader::refill() {
  if (!file_ || endReached_)
    return false;
  loadedBefore_ += filled_;
  position_ = filled_ = 0;
  std::size_t most = kBufferSize;
  if (sizeKnown_) {
    // Up to the size the file had when it was opened: bytes appended since are the next run's.
    if (loadedBefore_ >= sizeWhenOpened_) {
      noteSizeAtEnd();
      return false;
    }
    most = static_cast<std::size_t>(std::min<std::uint64_t>(most, sizeWhenOpened_ - loadedBefore_));
  }
  // A large file is looked at where the system keeps it, a window at a time, so its bytes are
  // not copied; whatever cannot be shown so is read into the buffer.
  if (viewing_) {
    std::string_view window;
    if (file_->view(kViewSize, window).ok() && !window.empty()) {
      bytes_ = window.data();
      filled_ = window.size();
      noteFirstBytes();
      return true;
    }
    viewing_ = false;
  }
  // Not cleared: a read fills what is used, and clearing 64 KiB for every file opened is a
  // cost a run over a few small files notices.
  if (!buffer_)
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  std::size_t got = 0;
  Status status = file_->read(buffer_.get(), most, got);
  bytes_ = buffer_.get();
  filled_ = status.ok() ? got : 0;
  noteFirstBytes();
  if (filled_ == 0)
    noteSizeAtEnd();
  if (!status.ok() && failure_.ok())
    failure_ = status;
  return filled_ > 0;
}

void TextReader::noteSizeAtEnd() {
  std::uint64_t now = 0;
  if (sizeKnown_ && file_->sizeNow(now))
    sizeAtEnd_ = now;
}

void TextReader::noteFirstBytes() {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (loadedBefore_ == 0 && filled_ >= kByteOrderMark.size())
    byteOrderMark_ = std::string_view(bytes_, kByteOrderMark.size()) == kByteOrderMark;
}

int TextReader::peekByte() {
  if (position_ == filled_ && !refill())
    return -1;
  return static_cast<unsigned char>(bytes_[position_]);
}

bool TextReader::readLineCopied(std::string_view& line) {
  if (!readLine(copied_))
    return false;
  line = copied_;
  return true;
}

bool TextReader::readLine(std::string& line) {
  if (atEnd())
    return false;
  ++linesRead_;  // past the end test, a line is always given
  line.clear();
  auto append = [&line](const char* from, std::size_t count) {
    std::size_t room = kMaxTextLength - line.size();
    line.append(from, count < room ? count : room);
  };
  for (;;) {
    if (position_ == filled_ && !refill()) {
      endReached_ = true;  // the physical end ends the last line
      return true;
    }
    // Take the run of ordinary bytes in one piece; a run that reaches the end of the buffer goes
    // on in the next load.
    std::size_t start = position_;
    position_ += bytesBeforeLineControl(bytes_ + position_, filled_ - position_);
    append(bytes_ + start, position_ - start);
    if (position_ == filled_)
      continue;
    char c = bytes_[position_++];
    if (c == kCtrlZ && passingTextEnd_) {
      append(&c, 1);
      continue;
    }
    if (c == kCtrlZ) {
      endReached_ = endedByTextEnd_ = true;  // nothing after a Ctrl-Z is ever read
      return true;
    }
    if (c == kCr) {
      lfRule_ = LfRule::inText;  // a CR in the text: LFs are text
      if (peekByte() == kLf) {
        ++position_;
        ++lineEnds_.crLf;
      } else {
        ++lineEnds_.cr;
      }
      return true;
    }
    if (c == kLf) {
      ++lineEnds_.lf;
      if (lfRule_ == LfRule::undecided)
        decideLfRule();
      if (lfRule_ == LfRule::endsLine)
        return true;
      // A lone LF belongs to the text, and so does a CR right behind it.
      char pair[2] = {kLf, kCr};
      bool crFollows = peekByte() == kCr;
      if (crFollows)
        ++position_;
      append(pair, crFollows ? 2 : 1);
    }
    // NUL is dropped.
  }
}

}  // namespace boardlst
