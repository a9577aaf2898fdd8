// The export's destinations; see export_target.h.
#include "export/export_target.h"

#include <cstdint>
#include <ostream>

#include "base/file_replacement.h"

namespace boardlst {
namespace {

class StandardOutputTarget : public ExportTarget {
 public:
  explicit StandardOutputTarget(std::ostream& out) : out_(out) {}

  // After a failure the stream is left alone, but written_ still records that bytes were offered,
  // and whatIsLeft then reports an incomplete export.
  void write(std::string_view bytes) override {
    if (failure_.empty())
      out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    written_ = written_ || !bytes.empty();
    check();
  }
  bool finish() override {
    if (failure_.empty())
      out_.flush();
    check();
    return failure_.empty();
  }
  const std::string& failure() const override { return failure_; }
  std::string whatIsLeft() const override {
    return written_ ? "the export on standard output is incomplete" : "no export was written";
  }

 private:
  // Runs after each write and flush, and keeps only the first time the stream goes bad as the
  // failure.
  void check() {
    if (!out_ && failure_.empty())
      failure_ = "cannot write the export to standard output";
  }

  std::ostream& out_;
  bool written_ = false;
  std::string failure_;
};

class FileTarget : public ExportTarget {
 public:
  FileTarget(FileSystem& fileSystem, const std::string& name, std::ostream& errors)
      : fileSystem_(fileSystem), replacement_(fileSystem, name) {
    replacement_.allowStream(true);
    replacement_.begin();
    if (!replacement_.warning().empty())
      errors << "boardlst: warning: " << replacement_.warning() << "\n";
    // With no name to write to, file_ stays null: every write is skipped, and finish() returns
    // false with the replacement's reason.
    if (replacement_.writeName().empty()) {
      failure_ = replacement_.failure();
      return;
    }
    // No file is opened for standard output itself; fileTarget sees this and returns a
    // StandardOutputTarget instead.
    if (replacement_.toStandardOutput())
      return;
    Status status = replacement_.stream()
                        ? fileSystem_.openStream(replacement_.writeName(), file_)
                        : fileSystem_.openForUpdate(replacement_.writeName(), file_);
    if (!status.ok())
      noteFailure(status);
  }
  // The name leads to standard output itself (/dev/stdout): written there as a stream.
  bool toStandardOutput() const { return replacement_.toStandardOutput(); }

  void write(std::string_view bytes) override {
    if (!file_)
      return;
    // Writing at offset written_ appends each piece after the last one; a failed write does not
    // advance the offset.
    Status status = file_->writeAt(written_, bytes.data(), bytes.size());
    if (!status.ok())
      return noteFailure(status);
    written_ += bytes.size();
  }
  bool finish() override {
    if (!file_)
      return false;
    // Sync and close both run. The sync's error is kept over the close's, and the close's error
    // counts only when the sync succeeded.
    Status status = file_->sync();
    Status closed = file_->close();
    file_.reset();
    if (status.ok())
      status = closed;
    if (!status.ok()) {
      noteFailure(status);
      return false;
    }
    // The replacement is committed only after a clean close, so a file that failed to sync or
    // close is never put in place.
    if (!replacement_.commit()) {
      failure_ = replacement_.failure();
      return false;
    }
    return true;
  }
  const std::string& failure() const override { return failure_; }
  std::string whatIsLeft() const override {
    const std::string& name = replacement_.name();
    // The checks go from the earliest stage: not looked at yet, then written in place or as a
    // stream, then an old file kept, and otherwise nothing written.
    if (!replacement_.looked())
      return name + " was left as it was";
    if (replacement_.inPlace() || replacement_.stream())
      return "what was written to " + name + " is incomplete";
    if (replacement_.hadOldVersion())
      return "the previous " + name + " was kept";
    return "no export was written";
  }

 private:
  // Only the first failure's message is kept, and dropping file_ makes later writes do nothing.
  void noteFailure(const Status& status) {
    if (failure_.empty())
      failure_ = "cannot write " + replacement_.name() + ": " + status.reason;
    file_.reset();
  }

  FileSystem& fileSystem_;
  FileReplacement replacement_;  // removes the temporary file unless it was put in place
  std::unique_ptr<UpdateFile> file_;
  std::uint64_t written_ = 0;
  std::string failure_;
};

}  // namespace

std::unique_ptr<ExportTarget> standardOutputTarget(std::ostream& out) {
  return std::make_unique<StandardOutputTarget>(out);
}

std::unique_ptr<ExportTarget> fileTarget(FileSystem& fileSystem, const std::string& name,
                                         std::ostream& out, std::ostream& errors) {
  // The file target is built first because only its replacement can tell that the name is standard
  // output; in that case it is discarded.
  auto target = std::make_unique<FileTarget>(fileSystem, name, errors);
  if (target->toStandardOutput())
    return standardOutputTarget(out);
  return target;
}

}  // namespace boardlst
