// Appending text lines; see text_appender.h.
#include "base/text_appender.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"

namespace boardlst {
namespace {
constexpr std::uint64_t kCtrlZSearchBytes = 128;
constexpr std::size_t kFlushThreshold = 64 * 1024;
}  // namespace

TextAppender::~TextAppender() {
  close();
}

void TextAppender::open(FileSystem& fileSystem) {
  closeFile(false);
  if (path_.empty())
    return;
  std::unique_ptr<UpdateFile> file;
  Status status = fileSystem.openForUpdate(path_, file);
  if (!status.ok())
    return noteFailure("cannot open", status);
  std::uint64_t size = 0;
  status = file->size(size);
  if (!status.ok())
    return noteFailure("cannot open", status);
  std::uint64_t tailStart = size > kCtrlZSearchBytes ? size - kCtrlZSearchBytes : 0;
  char tail[kCtrlZSearchBytes];
  std::size_t got = 0;
  status = file->readAt(tailStart, tail, static_cast<std::size_t>(size - tailStart), got);
  if (!status.ok())
    return noteFailure("cannot open", status);
  position_ = size;
  for (std::size_t i = 0; i < got; ++i) {
    if (tail[i] == kCtrlZ) {
      position_ = tailStart + i;
      break;
    }
  }
  file_ = std::move(file);
  // What reopen() searches from now on instead of the file; a file that changed while it was
  // being opened gave fewer bytes than its size, and is opened for real next time.
  fileSize_ = size;
  tail_.assign(tail, got);
  tailKnown_ = got == size - tailStart;
  ctrlZFreeEnd_ = position_ == size ? size : kNotSearched;
}

std::uint64_t TextAppender::appendPosition() const {
  // The file as it will be: what is on it, with pending_ written over it from position_ on.
  std::uint64_t end = position_ + pending_.size();
  if (ctrlZFreeEnd_ != kNotSearched && end >= fileSize_) {
    // The last search found no Ctrl-Z before ctrlZFreeEnd_, and everything since was added
    // after it: only the added bytes among the last 128 need a look. They are nearly always
    // still pending; right after a flush the whole search below is made.
    std::uint64_t from = std::max(ctrlZFreeEnd_, end - std::min(end, kCtrlZSearchBytes));
    if (from >= position_) {
      std::size_t found =
          pending_.view().substr(static_cast<std::size_t>(from - position_)).find(kCtrlZ);
      return found == std::string_view::npos ? end : from + found;
    }
  }
  std::uint64_t size = std::max(fileSize_, end);
  std::uint64_t from = size - std::min(size, kCtrlZSearchBytes);
  std::uint64_t tailStart = fileSize_ - tail_.size();
  auto byteAt = [&](std::uint64_t at) {
    return at >= position_ && at < end ? pending_[static_cast<std::size_t>(at - position_)]
                                       : tail_[static_cast<std::size_t>(at - tailStart)];
  };
  if (end == size) {
    // Nearly always: the pending bytes end the file, and only bytes before them come from it.
    std::uint64_t searched = from;
    for (; searched < std::min(position_, size); ++searched) {
      if (byteAt(searched) == kCtrlZ)
        return searched;
    }
    std::string_view last = pending_.view().substr(static_cast<std::size_t>(searched - position_));
    std::size_t found = last.find(kCtrlZ);
    return found == std::string_view::npos ? size : searched + found;
  }
  for (std::uint64_t at = from; at < size; ++at) {
    if (byteAt(at) == kCtrlZ)
      return at;
  }
  return size;
}

void TextAppender::reopen(FileSystem& fileSystem) {
  if (reopenForReal_ || !file_ || !tailKnown_) {
    closeFile(false);
    open(fileSystem);
    return;
  }
  std::uint64_t end = position_ + pending_.size();
  std::uint64_t next = appendPosition();
  if (next != end) {
    flush();
    position_ = next;
  }
  ctrlZFreeEnd_ = next == end ? end : kNotSearched;
}

void TextAppender::noteWritten(std::uint64_t offset, std::string_view bytes) {
  if (offset == fileSize_) {
    // At the end, where nearly everything goes: keep between 128 and 256 of the last bytes.
    if (bytes.size() >= kCtrlZSearchBytes) {
      tail_.assign(bytes.substr(bytes.size() - kCtrlZSearchBytes));
    } else {
      tail_.append(bytes);
      if (tail_.size() > 2 * kCtrlZSearchBytes)
        tail_.erase(0, tail_.size() - kCtrlZSearchBytes);
    }
    fileSize_ += bytes.size();
    return;
  }
  // Over bytes inside the file, after a Ctrl-Z moved the write position back: rebuild the last
  // bytes from what was written and what stays of the old ones.
  std::uint64_t end = offset + bytes.size();
  std::uint64_t newSize = std::max(fileSize_, end);
  std::uint64_t windowStart = newSize - std::min(newSize, kCtrlZSearchBytes);
  std::uint64_t oldTailStart = fileSize_ - tail_.size();
  std::string window;
  for (std::uint64_t at = windowStart; at < newSize; ++at) {
    window += at >= offset && at < end ? bytes[static_cast<std::size_t>(at - offset)]
                                       : tail_[static_cast<std::size_t>(at - oldTailStart)];
  }
  tail_ = std::move(window);
  fileSize_ = newSize;
}

void TextAppender::flush() {
  if (!file_ || pending_.empty())
    return;
  Status status = file_->writeAt(position_, pending_.data(), pending_.size());
  if (status.ok()) {
    if (tailKnown_)
      noteWritten(position_, pending_.view());
    position_ += pending_.size();
  } else {
    noteFailure("cannot write", status);
    tailKnown_ = false;  // part of it may be written: only a real opening can tell
    ctrlZFreeEnd_ = kNotSearched;
  }
  pending_.clear();
}

void TextAppender::close() {
  closeFile(durable_);
}

void TextAppender::closeFile(bool sync) {
  if (!file_)
    return;
  flush();
  if (sync) {
    Status synced = file_->sync();
    if (!synced.ok())
      noteFailure("cannot write", synced);
  }
  Status status = file_->close();
  if (!status.ok())
    noteFailure("cannot write", status);
  file_.reset();
  tailKnown_ = false;
  ctrlZFreeEnd_ = kNotSearched;
}

void TextAppender::writeText(std::string_view text) {
  if (!file_)
    return;
  pending_.append(text);
  if (pending_.size() >= kFlushThreshold)
    flush();
}

void TextAppender::writeLine(std::string_view text) {
  writeLine({text});
}

void TextAppender::writeLine(std::initializer_list<std::string_view> pieces) {
  if (!file_)
    return;
  // A line is made for every board and every info line: its room is made once and the pieces
  // are copied into it, instead of appending them one by one.
  std::size_t size = 2;
  for (std::string_view piece : pieces)
    size += piece.size();
  char* out = pending_.extend(size);
  for (std::string_view piece : pieces) {
    if (!piece.empty())
      std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  }
  out[0] = kCr;
  out[1] = kLf;
  if (pending_.size() >= kFlushThreshold)
    flush();
}

char* TextAppender::startLine(std::size_t maxSize) {
  if (!file_)
    return nullptr;
  return pending_.extend(maxSize + 2);
}

void TextAppender::finishLine(char* end) {
  if (end == nullptr)
    return;
  end[0] = kCr;
  end[1] = kLf;
  pending_.shrinkTo(end + 2);
  if (pending_.size() >= kFlushThreshold)
    flush();
}

void TextAppender::writeBlanks(int n) {
  if (n > 0)
    writeText(std::string(static_cast<std::size_t>(n % 255), ' '));
}

void TextAppender::noteFailure(std::string_view what, const Status& status) {
  if (failure_.empty())
    failure_ = std::string(what) + " " + shownName(name_) + ": " + status.reason;
}

}  // namespace boardlst
