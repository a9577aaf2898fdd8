// The fault-injecting file system; see faulty_file_system.h.
#include "support/faulty_file_system.h"

#include <algorithm>

namespace boardlst::testing {
namespace {

// Each injected failure uses the same code and carries the reason given when it was set up.
Status failed(const std::string& reason) {
  return Status::failure(Status::Code::failed, reason);
}

// Passes through at most left_ bytes; once they are used up, each read fails with nothing
// delivered.
class FaultyInputFile : public InputFile {
 public:
  FaultyInputFile(std::unique_ptr<InputFile> inner, std::size_t bytes, std::string reason)
      : inner_(std::move(inner)), left_(bytes), reason_(std::move(reason)) {}
  Status read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (left_ == 0)
      return failed(reason_);
    // Asking the inner file for no more than the budget keeps a read from crossing it: with 10
    // bytes and reads of 8, the first read gets 8, the second asks for only 2, and the third
    // fails. A read that delivers nothing leaves the budget as it was, so a file shorter than the
    // budget never fails.
    Status status = inner_->read(buffer, std::min(size, left_), got);
    left_ -= got;
    return status;
  }

 private:
  std::unique_ptr<InputFile> inner_;
  std::size_t left_;
  std::string reason_;
};

// Reads and size pass straight through; writes, syncs and closes first ask the owner, which must
// outlive the file.
class FaultyUpdateFile : public UpdateFile {
 public:
  FaultyUpdateFile(std::unique_ptr<UpdateFile> inner, FaultyFileSystem& owner)
      : inner_(std::move(inner)), owner_(owner) {}
  Status size(std::uint64_t& bytes) override { return inner_->size(bytes); }
  Status readAt(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) override {
    return inner_->readAt(offset, buffer, size, got);
  }
  Status writeAt(std::uint64_t offset, const char* data, std::size_t size) override {
    // A write the owner fails never reaches the inner file, so none of its bytes land there.
    Status status = owner_.beforeWrite(offset, data, size);
    return status.ok() ? inner_->writeAt(offset, data, size) : status;
  }
  Status sync() override {
    Status injected = owner_.beforeSync();
    return injected.ok() ? inner_->sync() : injected;
  }
  Status close() override {
    // The inner file is closed first in every case, so an injected failure still leaves it closed;
    // with no injection the inner file's own status is returned.
    Status status = inner_->close();
    Status injected = owner_.beforeClose();
    return injected.ok() ? status : injected;
  }

 private:
  std::unique_ptr<UpdateFile> inner_;
  FaultyFileSystem& owner_;
};

}  // namespace

void FaultyFileSystem::failOpensOf(const std::string& name, std::string reason) {
  // Setting a name again replaces its earlier reason.
  openFailures_[name] = std::move(reason);
}

void FaultyFileSystem::failRemovalOf(const std::string& name, std::string reason) {
  removeFailures_[name] = std::move(reason);
}

// Replaces any earlier setting but keeps the count of writes already made; an n of 0 or below
// makes no write fail.
void FaultyFileSystem::failWrite(int n, std::string reason, bool from) {
  failingWrite_ = n;
  failingFrom_ = from;
  writeReason_ = std::move(reason);
}

// Only the one close with that number fails; an n of 0 makes none fail, since the count is at
// least 1 when compared.
void FaultyFileSystem::failClose(int n, std::string reason) {
  failingClose_ = n;
  closeReason_ = std::move(reason);
}

void FaultyFileSystem::failReadsOf(const std::string& name, std::size_t bytes, std::string reason) {
  readFailures_[name] = {bytes, std::move(reason)};
}

Status FaultyFileSystem::remove(const std::string& name) {
  auto failure = removeFailures_.find(name);
  if (failure != removeFailures_.end())
    return failed(failure->second);
  return inner_.remove(name);
}

// A per-name failure is checked before the inner open, and the inner file is wrapped only when
// reads of that name are set to fail; a read-only setting does not affect opens for reading.
Status FaultyFileSystem::openForReading(const std::string& name, std::unique_ptr<InputFile>& file) {
  auto failure = openFailures_.find(name);
  if (failure != openFailures_.end())
    return failed(failure->second);
  std::unique_ptr<InputFile> inner;
  Status status = inner_.openForReading(name, inner);
  if (!status.ok())
    return status;
  auto readFailure = readFailures_.find(name);
  if (readFailure == readFailures_.end()) {
    file = std::move(inner);
  } else {
    file = std::make_unique<FaultyInputFile>(std::move(inner), readFailure->second.bytes,
                                             readFailure->second.reason);
  }
  return Status::success();
}

// The per-name failure comes first, then the read-only one, and only then the inner open; every
// file returned is wrapped, so its writes and closes are counted.
Status FaultyFileSystem::openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) {
  auto failure = openFailures_.find(name);
  if (failure != openFailures_.end())
    return failed(failure->second);
  if (!allUpdateOpens_.empty())
    return failed(allUpdateOpens_);
  std::unique_ptr<UpdateFile> inner;
  Status status = inner_.openForUpdate(name, inner);
  if (!status.ok())
    return status;
  file = std::make_unique<FaultyUpdateFile>(std::move(inner), *this);
  return Status::success();
}

// Fails under the same rules as an open for update, but no file is wrapped, so emptying counts as
// no write.
Status FaultyFileSystem::makeEmpty(const std::string& name) {
  auto failure = openFailures_.find(name);
  if (failure != openFailures_.end())
    return failed(failure->second);
  if (!allUpdateOpens_.empty())
    return failed(allUpdateOpens_);
  return inner_.makeEmpty(name);
}

// Returns the stored status as it was given, whatever its code, or success when that step was
// never set to fail.
Status FaultyFileSystem::stepFailure(Step step) const {
  auto failure = stepFailures_.find(step);
  return failure == stepFailures_.end() ? Status::success() : failure->second;
}

Status FaultyFileSystem::inspect(const std::string& name, FileFacts& facts) {
  Status injected = stepFailure(Step::inspect);
  return injected.ok() ? inner_.inspect(name, facts) : injected;
}

Status FaultyFileSystem::createTemporary(const std::string& beside, std::string& temporaryName,
                                         std::unique_ptr<UpdateFile>& file) {
  // A failure set for this step takes precedence over the read-only setting.
  Status status = stepFailure(Step::createTemporary);
  if (status.ok() && !allUpdateOpens_.empty())
    status = failed(allUpdateOpens_);
  if (!status.ok())
    return status;
  std::unique_ptr<UpdateFile> inner;
  status = inner_.createTemporary(beside, temporaryName, inner);
  if (status.ok())
    file = std::make_unique<FaultyUpdateFile>(std::move(inner), *this);
  return status;
}

Status FaultyFileSystem::copyPermissions(const std::string& from, const std::string& to) {
  Status injected = stepFailure(Step::copyPermissions);
  return injected.ok() ? inner_.copyPermissions(from, to) : injected;
}

Status FaultyFileSystem::replace(const std::string& from, const std::string& to) {
  Status injected = stepFailure(Step::replace);
  return injected.ok() ? inner_.replace(from, to) : injected;
}

Status FaultyFileSystem::lockDirectory(const std::string& beside, int waitMilliseconds,
                                       std::unique_ptr<FileLock>& lock) {
  Status injected = stepFailure(Step::lockDirectory);
  return injected.ok() ? inner_.lockDirectory(beside, waitMilliseconds, lock) : injected;
}

// Nothing here is ever made to fail; the call always goes to the wrapped file system.
void FaultyFileSystem::removeStaleTemporaries(const std::string& beside) {
  inner_.removeStaleTemporaries(beside);
}

Status FaultyFileSystem::listCaseVariants(const std::string& name,
                                          std::vector<std::string>& variants) {
  // A listing failure applies to every name once set.
  if (!listingFailure_.empty())
    return failed(listingFailure_);
  return inner_.listCaseVariants(name, variants);
}

Status FaultyFileSystem::beforeWrite(std::uint64_t offset, const char* data, std::size_t size) {
  // Every write is counted, failing or not. With failWrite(3, reason, true), writes 1 and 2 pass
  // and write 3 and all later ones fail.
  ++writes_;
  bool fails =
      failingWrite_ > 0 && (writes_ == failingWrite_ || (failingFrom_ && writes_ > failingWrite_));
  if (!fails)
    return Status::success();
  // The failed write's offset and a copy of its bytes are kept in order for tests to inspect.
  failedWrites_.push_back({offset, std::string(data, size)});
  return failed(writeReason_);
}

Status FaultyFileSystem::beforeClose() {
  // Counts every close of a file opened for update, across all such files.
  ++closes_;
  return closes_ == failingClose_ ? failed(closeReason_) : Status::success();
}

}  // namespace boardlst::testing
