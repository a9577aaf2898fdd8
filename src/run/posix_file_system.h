// The real file system, through POSIX calls in the current directory.
#pragma once

#include "run/file_system.h"

namespace boardlst {

class PosixFileSystem : public FileSystem {
 public:
  Status remove(const std::string& name) override;
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override;
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override;
  Status makeEmpty(const std::string& name) override;
  Status createTemporary(const std::string& beside, std::string& temporaryName,
                         std::unique_ptr<UpdateFile>& file) override;
  Status replace(const std::string& temporaryName, const std::string& name) override;
};

}  // namespace boardlst
