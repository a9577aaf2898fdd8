// A file system held in memory, for fuzzing and for tests that need files the real disk cannot
// give (a file that is a directory, reads cut into small pieces). It is a single directory that
// only one run uses at a time, so the directory lock is always free. Open files see later changes
// to their file, and a removed file stays readable through a handle opened before, as on POSIX.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/file_system.h"

namespace boardlst::testing {

class MemoryFileSystem : public FileSystem {
 public:
  void write(const std::string& name, std::string bytes);
  // The bytes of a file; empty when there is none.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Makes name a directory: it cannot be opened or removed as a file.
  void makeDirectory(const std::string& name);
  // Reads hand out at most this many bytes at a time (0: as many as asked for).
  void setReadChunk(std::size_t bytes) { readChunk_ = bytes; }
  // Takes the write permission bits off a file.
  void makeReadOnly(const std::string& name) { readOnly_.insert(name); }
  // Names of all files, directories aside.
  std::set<std::string> fileNames() const;

  Status remove(const std::string& name) override;
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override;
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override;
  Status makeEmpty(const std::string& name) override;
  // Files and directories alike, as a directory listing shows them.
  Status listCaseVariants(const std::string& name, std::vector<std::string>& variants) override;

  Status inspect(const std::string& name, FileFacts& facts) override;
  Status createTemporary(const std::string& beside, std::string& temporaryName,
                         std::unique_ptr<UpdateFile>& file) override;
  Status copyPermissions(const std::string& from, const std::string& to) override;
  Status replace(const std::string& from, const std::string& to) override;
  Status lockDirectory(const std::string& beside, int waitMilliseconds,
                       std::unique_ptr<FileLock>& lock) override;
  void removeStaleTemporaries(const std::string& beside) override;

 private:
  std::map<std::string, std::shared_ptr<std::string>> files_;
  std::set<std::string> directories_;
  std::set<std::string> readOnly_;
  std::size_t readChunk_ = 0;
  int temporaries_ = 0;
};

}  // namespace boardlst::testing
