// The dry file system; see dry_file_system.h.
#include "check/dry_file_system.h"

#include <algorithm>
#include <cstring>

namespace boardlst {
namespace {

// A file that lives in memory only, from empty: the run removed the old one before.
class MemoryUpdateFile : public UpdateFile {
 public:
  explicit MemoryUpdateFile(std::shared_ptr<std::string> bytes) : bytes_(std::move(bytes)) {}
  Status size(std::uint64_t& bytes) override {
    bytes = bytes_->size();
    return Status::success();
  }
  Status readAt(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (offset < bytes_->size())
      got = std::min<std::size_t>(size, bytes_->size() - static_cast<std::size_t>(offset));
    if (got > 0)
      std::memcpy(buffer, bytes_->data() + offset, got);
    return Status::success();
  }
  Status writeAt(std::uint64_t offset, const char* data, std::size_t size) override {
    auto at = static_cast<std::size_t>(offset);
    if (bytes_->size() < at + size)
      bytes_->resize(at + size);
    bytes_->replace(at, size, data, size);
    return Status::success();
  }
  Status close() override { return Status::success(); }

 private:
  std::shared_ptr<std::string> bytes_;
};

}  // namespace

Status DryFileSystem::remove(const std::string& name) {
  written_.erase(name);
  return Status::success();
}

Status DryFileSystem::openForReading(const std::string& name, std::unique_ptr<InputFile>& file) {
  return real_.openForReading(name, file);
}

Status DryFileSystem::openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) {
  std::shared_ptr<std::string>& bytes = written_[name];
  if (!bytes)
    bytes = std::make_shared<std::string>();
  file = std::make_unique<MemoryUpdateFile>(bytes);
  return Status::success();
}

Status DryFileSystem::makeEmpty(const std::string& name) {
  written_.erase(name);
  return Status::success();
}

Status DryFileSystem::listCaseVariants(const std::string& name,
                                       std::vector<std::string>& variants) {
  return real_.listCaseVariants(name, variants);
}

Status DryFileSystem::inspect(const std::string& name, FileFacts& facts) {
  return real_.inspect(name, facts);
}

Status DryFileSystem::createTemporary(const std::string& beside, std::string& temporaryName,
                                      std::unique_ptr<UpdateFile>& file) {
  temporaryName = beside + ".dry";
  written_.erase(temporaryName);
  return openForUpdate(temporaryName, file);
}

Status DryFileSystem::copyPermissions(const std::string& /*from*/, const std::string& /*to*/) {
  return Status::success();
}

Status DryFileSystem::replace(const std::string& from, const std::string& to) {
  auto found = written_.find(from);
  if (found == written_.end())
    return Status::failure(Status::Code::notFound, "No such file or directory");
  std::shared_ptr<std::string> bytes = found->second;
  written_.erase(found);
  written_[to] = std::move(bytes);
  return Status::success();
}

std::string DryFileSystem::writtenName() const {
  return written_.empty() ? std::string() : written_.begin()->first;
}

std::string DryFileSystem::written() const {
  return written_.empty() ? std::string() : *written_.begin()->second;
}

}  // namespace boardlst
