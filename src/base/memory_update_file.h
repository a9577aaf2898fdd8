// A file held in memory and open for update: the tests' in-memory file system keeps every file
// so. A gap written past the end reads as
// zeros, as in a sparse file.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "base/file_system.h"

namespace boardlst {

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

}  // namespace boardlst
