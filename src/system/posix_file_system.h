// The real file system, through POSIX calls in the current directory. Publishing a file whole
// is in posix_publishing.cc.
#pragma once

#include "run/file_system.h"

namespace boardlst {

class PosixFileSystem : public FileSystem {
 public:
  Status remove(const std::string& name) override;
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override;
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override;
  Status makeEmpty(const std::string& name) override;

  Status inspect(const std::string& name, FileFacts& facts) override;
  Status createTemporary(const std::string& beside, std::string& temporaryName,
                         std::unique_ptr<UpdateFile>& file) override;
  Status copyPermissions(const std::string& from, const std::string& to) override;
  Status replace(const std::string& from, const std::string& to) override;
  Status lockDirectory(const std::string& beside, int waitMilliseconds,
                       std::unique_ptr<FileLock>& lock) override;
  void removeStaleTemporaries(const std::string& beside) override;
  Status listCaseVariants(const std::string& name, std::vector<std::string>& variants) override;
};

}  // namespace boardlst
