// Line reading; see text_reader.h.
#include "run/text_reader.h"

#include "run/text.h"

namespace boardlst {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;

bool isSpecial(char c) {
  return c == kCr || c == kLf || c == kNul || c == kCtrlZ;
}
}  // namespace

Status TextReader::open(FileSystem& fileSystem, const std::string& name) {
  close();
  Status status = fileSystem.openForReading(name, file_);
  if (!status.ok())
    file_.reset();
  return status;
}

void TextReader::close() {
  file_.reset();
  buffer_.clear();
  buffer_.shrink_to_fit();
  position_ = filled_ = 0;
  endReached_ = false;
}

bool TextReader::refill() {
  if (!file_ || endReached_)
    return false;
  if (buffer_.size() != kBufferSize)
    buffer_.resize(kBufferSize);
  std::size_t got = 0;
  Status status = file_->read(buffer_.data(), buffer_.size(), got);
  position_ = 0;
  filled_ = status.ok() ? got : 0;
  return filled_ > 0;
}

int TextReader::peekByte() {
  if (position_ == filled_ && !refill())
    return -1;
  return static_cast<unsigned char>(buffer_[position_]);
}

bool TextReader::atEnd() {
  if (!file_ || endReached_)
    return true;
  int next = peekByte();
  return next < 0 || next == kCtrlZ;
}

bool TextReader::readLine(std::string& line) {
  if (atEnd())
    return false;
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
    while (position_ < filled_ && !isSpecial(buffer_[position_]))
      ++position_;
    append(buffer_.data() + start, position_ - start);
    if (position_ == filled_)
      continue;
    char c = buffer_[position_++];
    if (c == kCtrlZ) {
      endReached_ = true;  // nothing after a Ctrl-Z is ever read
      return true;
    }
    if (c == kCr) {
      if (peekByte() == kLf)
        ++position_;
      return true;
    }
    if (c == kLf) {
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
