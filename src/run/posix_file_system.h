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
  Status listCaseVariants(const std::string& name, std::vector<std::string>& variants) override;
};

}  // namespace boardlst
