// Output files replaced whole; see replaced_output.h.
#include "replaced_output.h"

namespace boardlst_view {

// Returns null whenever the constructor sets a failed status. The output built so far is destroyed
// along with its FileReplacement.
std::unique_ptr<OutputStream> ReplacedOutput::open(boardlst::FileSystem& files,
                                                   const std::string& path, Status& status) {
  auto output = std::make_unique<ReplacedOutput>(files, path, status);
  if (!status.ok())
    return nullptr;
  return output;
}

// begin() picks the name to write to, and an empty name means there is nowhere to write. A device
// or standard output is opened as a stream; a regular file is opened for update.
ReplacedOutput::ReplacedOutput(boardlst::FileSystem& files, const std::string& path, Status& status)
    : files_(files), replacement_(files, path) {
  replacement_.allowStream(true);
  // The viewer never writes over an old output: where no new file can be made, it says so.
  replacement_.allowInPlace(false, "or name another file to write to");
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

// Each write goes at offset written_, so successive writes follow one another. written_ only
// advances when the write succeeds.
Status ReplacedOutput::write(std::string_view text) {
  if (!file_)
    return Status::failed("not open");
  boardlst::Status status = file_->writeAt(written_, text.data(), text.size());
  if (!status.ok())
    return Status::failed(status.reason);
  written_ += text.size();
  return {};
}

// sync and close both run even if sync fails, and a sync error is reported before a close error.
// file_ is reset, so a second finish returns "not open". commit runs only after a clean close.
Status ReplacedOutput::finish() {
  if (!file_)
    return Status::failed("not open");
  boardlst::Status status = file_->sync();
  boardlst::Status closed = file_->close();
  file_.reset();
  if (status.ok())
    status = closed;
  if (!status.ok())
    return Status::failed(status.reason);
  if (!replacement_.commit())
    return Status::failed(replacement_.reason());
  return {};
}

}  // namespace boardlst_view
