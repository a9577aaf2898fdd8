// Appending text lines; see text_appender.h.
#include "run/text_appender.h"

#include "run/text.h"

namespace boardlst {
namespace {
constexpr std::uint64_t kCtrlZSearchBytes = 128;
constexpr std::size_t kFlushThreshold = 64 * 1024;
}  // namespace

TextAppender::~TextAppender() {
  close();
}

void TextAppender::open(FileSystem& fileSystem) {
  close();
  std::unique_ptr<UpdateFile> file;
  Status status = fileSystem.openForUpdate(name_, file);
  if (!status.ok())
    return noteFailure("cannot open", status);
  std::uint64_t size = 0;
  status = file->size(size);
  if (!status.ok())
    return noteFailure("cannot open", status);
  // Only the last 128 bytes are searched: a 300-byte file is read from byte 172, and a 50-byte
  // file from byte 0. The read length never exceeds the tail buffer.
  std::uint64_t tailStart = size > kCtrlZSearchBytes ? size - kCtrlZSearchBytes : 0;
  char tail[kCtrlZSearchBytes];
  std::size_t got = 0;
  status = file->readAt(tailStart, tail, static_cast<std::size_t>(size - tailStart), got);
  if (!status.ok())
    return noteFailure("cannot open", status);
  position_ = size;
  // The first Ctrl-Z in that tail becomes the write position. Bytes after it are left in place,
  // since the file is never shortened.
  for (std::size_t i = 0; i < got; ++i) {
    if (tail[i] == kCtrlZ) {
      position_ = tailStart + i;
      break;
    }
  }
  // The file is kept only after every step has succeeded, so after a failure isOpen() is false and
  // all writes are skipped.
  file_ = std::move(file);
}

void TextAppender::flush() {
  if (!file_ || pending_.empty())
    return;
  // Text is written at position_ rather than appended, because position_ may lie on a Ctrl-Z
  // before the physical end.
  Status status = file_->writeAt(position_, pending_.data(), pending_.size());
  if (status.ok()) {
    position_ += pending_.size();
  } else {
    noteFailure("cannot write", status);
  }
  // The buffer is cleared even after a failed write, so that text is dropped, not retried, and
  // position_ stays where it was.
  pending_.clear();
}

void TextAppender::close() {
  if (!file_)
    return;
  flush();
  Status status = file_->close();
  if (!status.ok())
    noteFailure("cannot write", status);
  file_.reset();
}

void TextAppender::writeText(std::string_view text) {
  if (!file_)
    return;
  pending_.append(text);
  // Text is held until 64 KiB has gathered, so most lines cost no system call.
  if (pending_.size() >= kFlushThreshold)
    flush();
}

void TextAppender::writeLine(std::string_view text) {
  writeText(text);
  writeText("\r\n");
}

void TextAppender::writeBlanks(int n) {
  if (n > 0)
    writeText(std::string(static_cast<std::size_t>(n % 255), ' '));
}

void TextAppender::noteFailure(std::string_view what, const Status& status) {
  // Only the first failure is kept; later ones, often caused by it, are dropped.
  if (failure_.empty())
    failure_ = std::string(what) + " " + name_ + ": " + status.reason;
}

}  // namespace boardlst
