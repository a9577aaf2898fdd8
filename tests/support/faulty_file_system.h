// A file system wrapper that makes chosen operations fail, in the manner of leveldb's fault
// injection Env: every open of one name, the removal of a name, the Nth write to any file
// opened for update (or every write from the Nth on, as a full disk does), the Nth close, or
// reads of one file after a number of bytes, or any one step of publishing a file whole.
// Everything else goes to the wrapped file system.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/file_system.h"

namespace boardlst::testing {

class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

  // Opens of name, for reading or for update, fail with reason.
  void failOpensOf(const std::string& name, std::string reason);
  // Every open for update and every emptying fails, whatever the name (a read-only file system).
  void failAllOpensForUpdate(std::string reason) { allUpdateOpens_ = std::move(reason); }
  void failRemovalOf(const std::string& name, std::string reason);
  // Write number n (counting from 1 over all files opened for update) fails; with from set, so
  // does every later one.
  void failWrite(int n, std::string reason, bool from = false);
  // Close number n of a file opened for update fails, after the inner file was closed.
  void failClose(int n, std::string reason);
  // Reads of name deliver its first `bytes` bytes, then fail.
  void failReadsOf(const std::string& name, std::size_t bytes, std::string reason);
  // Listing the directory part of any name fails with reason (an unreadable directory).
  void failListing(std::string reason) { listingFailure_ = std::move(reason); }

  // The steps of publishing a file whole, each of which can be made to fail.
  enum class Step { inspect, createTemporary, sync, copyPermissions, replace, lockDirectory };
  void failStep(Step step, Status failure) { stepFailures_[step] = std::move(failure); }

  struct Write {
    std::uint64_t offset;
    std::string data;
  };
  // The writes that were made to fail, in order.
  const std::vector<Write>& failedWrites() const { return failedWrites_; }
  // Writes and closes of files opened for update so far.
  int writes() const { return writes_; }
  int closes() const { return closes_; }

  Status remove(const std::string& name) override;
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override;
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override;
  Status makeEmpty(const std::string& name) override;
  Status listCaseVariants(const std::string& name, std::vector<std::string>& variants) override;

  Status inspect(const std::string& name, FileFacts& facts) override;
  Status createTemporary(const std::string& beside, std::string& temporaryName,
                         std::unique_ptr<UpdateFile>& file) override;
  Status copyPermissions(const std::string& from, const std::string& to) override;
  Status replace(const std::string& from, const std::string& to) override;
  Status lockDirectory(const std::string& beside, int waitMilliseconds,
                       std::unique_ptr<FileLock>& lock) override;
  void removeStaleTemporaries(const std::string& beside) override;

  // Used by the wrapped files.
  Status beforeWrite(std::uint64_t offset, const char* data, std::size_t size);
  Status beforeClose();
  Status beforeSync() { return stepFailure(Step::sync); }

 private:
  FileSystem& inner_;
  std::map<std::string, std::string> openFailures_;
  std::map<std::string, std::string> removeFailures_;
  std::string allUpdateOpens_;
  std::string listingFailure_;
  int failingWrite_ = 0;
  bool failingFrom_ = false;
  std::string writeReason_;
  int failingClose_ = 0;
  std::string closeReason_;
  struct ReadFailure {
    std::size_t bytes;
    std::string reason;
  };
  std::map<std::string, ReadFailure> readFailures_;
  int writes_ = 0;
  int closes_ = 0;
  std::vector<Write> failedWrites_;
  std::map<Step, Status> stepFailures_;

  Status stepFailure(Step step) const;
};

}  // namespace boardlst::testing
