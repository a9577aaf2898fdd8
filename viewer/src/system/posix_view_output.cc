// Output files replaced whole; see posix_view_output.h.
#include "system/posix_view_output.h"

namespace boardlst_view {

// Writes an output file through a replacement: the constructor begins it and opens its write name,
// as a stream or for update as the replacement chooses, reporting failure through status. Each
// write goes on at the offset counted in written_, and finish syncs, closes and only then commits.
ReplacedOutput::ReplacedOutput(const std::string& path, Status& status)
    : replacement_(files_, path) {
  replacement_.allowStream(true);
  replacement_.begin();
  if (replacement_.writeName().empty()) {
    status = Status::failed(replacement_.reason());
    return;
  }
  boardlst::Status opened = replacement_.stream()
                                ? files_.openStream(replacement_.writeName(), file_)
                                : files_.openForUpdate(replacement_.writeName(), file_);
  if (!opened.ok())
    status = Status::failed(opened.reason);
}

Status ReplacedOutput::write(std::string_view text) {
  if (!file_)
    return Status::failed("not open");
  boardlst::Status status = file_->writeAt(written_, text.data(), text.size());
  if (!status.ok())
    return Status::failed(status.reason);
  written_ += text.size();
  return {};
}

Status ReplacedOutput::finish() {
  if (!file_)
    return Status::failed("not open");
  boardlst::Status status = file_->sync();
  // Close runs even when sync failed; sync's failure is reported first, otherwise close's.
  boardlst::Status closed = file_->close();
  file_.reset();
  if (status.ok())
    status = closed;
  if (!status.ok())
    return Status::failed(status.reason);
  // Reached only when sync and close both succeeded, so a failed file is never committed.
  if (!replacement_.commit())
    return Status::failed(replacement_.reason());
  return {};
}

}  // namespace boardlst_view
