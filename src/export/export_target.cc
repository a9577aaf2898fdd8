// The export's destinations; see export_target.h.
#include "export/export_target.h"

#include <cstdint>
#include <ostream>

namespace boardlst {
namespace {

class StandardOutputTarget : public ExportTarget {
 public:
  explicit StandardOutputTarget(std::ostream& out) : out_(out) {}

  void write(std::string_view bytes) override {
    if (failure_.empty())
      out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check();
  }
  bool finish() override {
    if (failure_.empty())
      out_.flush();
    check();
    return failure_.empty();
  }
  const std::string& failure() const override { return failure_; }

 private:
  void check() {
    if (!out_ && failure_.empty())
      failure_ = "cannot write the export to standard output";
  }

  std::ostream& out_;
  std::string failure_;
};

// Until the file seam publishes files whole itself, the export does it here: a temporary file
// beside the target, written, closed, then renamed over it.
class FileTarget : public ExportTarget {
 public:
  FileTarget(FileSystem& fileSystem, std::string name)
      : fileSystem_(fileSystem), name_(std::move(name)) {
    Status status = fileSystem_.createTemporary(name_, temporaryName_, file_);
    if (!status.ok())
      noteFailure("cannot create a temporary file beside", status);
  }
  ~FileTarget() override {
    if (!temporaryName_.empty()) {
      file_.reset();
      fileSystem_.remove(temporaryName_);
    }
  }

  void write(std::string_view bytes) override {
    if (!file_)
      return;
    Status status = file_->writeAt(written_, bytes.data(), bytes.size());
    if (!status.ok())
      return abandon("cannot write", status);
    written_ += bytes.size();
  }
  bool finish() override {
    if (!file_)
      return false;
    Status status = file_->close();
    file_.reset();
    if (!status.ok()) {
      abandon("cannot write", status);
      return false;
    }
    status = fileSystem_.replace(temporaryName_, name_);
    if (!status.ok()) {
      abandon("cannot put in place", status);
      return false;
    }
    temporaryName_.clear();
    return true;
  }
  const std::string& failure() const override { return failure_; }

 private:
  void noteFailure(std::string_view what, const Status& status) {
    if (failure_.empty())
      failure_ = std::string(what) + " " + name_ + ": " + status.reason;
  }
  void abandon(std::string_view what, const Status& status) {
    noteFailure(what, status);
    file_.reset();
  }

  FileSystem& fileSystem_;
  std::string name_;
  std::string temporaryName_;
  std::unique_ptr<UpdateFile> file_;
  std::uint64_t written_ = 0;
  std::string failure_;
};

}  // namespace

std::unique_ptr<ExportTarget> standardOutputTarget(std::ostream& out) {
  return std::make_unique<StandardOutputTarget>(out);
}

std::unique_ptr<ExportTarget> fileTarget(FileSystem& fileSystem, const std::string& name) {
  return std::make_unique<FileTarget>(fileSystem, name);
}

}  // namespace boardlst
