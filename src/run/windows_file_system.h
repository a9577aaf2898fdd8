// The real file system on Windows, through the Win32 calls in the current directory.
#pragma once

#include "run/file_system.h"

namespace boardlst {

class WindowsFileSystem : public FileSystem {
 public:
  Status remove(const std::string& name) override;
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override;
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override;
  Status makeEmpty(const std::string& name) override;
};

}  // namespace boardlst
