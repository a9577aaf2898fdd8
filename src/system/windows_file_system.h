// The real file system on Windows, through the Win32 calls in the current directory. Publishing a
// file whole is in windows_publishing.cc.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/file_system.h"

namespace boardlst {

// The program a run stopped by Ctrl-C names in its message ("boardlst" unless set; the viewer
// sets its own).
void nameProgramInStopMessages(std::string_view name);

class WindowsFileSystem : public FileSystem {
 public:
  Status remove(const std::string& name) override;
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override;
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override;
  Status makeEmpty(const std::string& name) override;
  // A device name ("NUL", "CON", "COM1", "\\.\..."), as inspect() finds one.
  Status openStream(const std::string& name, std::unique_ptr<UpdateFile>& file) override;

  // A device name is a stream, never replaced: the system reserves "NUL", "CON", "COM1" and the
  // like in every directory, and "\\.\" names a device itself.
  Status inspect(const std::string& name, FileFacts& facts) override;
  Status createTemporary(const std::string& beside, std::string& temporaryName,
                         std::unique_ptr<UpdateFile>& file) override;
  // Windows has no permission bits: the new file gets the old one's attributes (hidden, system,
  // archive). Its access list is the one it inherits from the directory, as the old one's was
  // unless someone set it by hand; copying it would turn inherited entries into fixed ones.
  Status copyPermissions(const std::string& from, const std::string& to) override;
  Status replace(const std::string& from, const std::string& to) override;
  // A named mutex of the directory's full path, which the system drops with the last process
  // that holds it: no lock file, and a killed run leaves no lock behind.
  Status lockDirectory(const std::string& beside, int waitMilliseconds,
                       std::unique_ptr<FileLock>& lock) override;
  void removeStaleTemporaries(const std::string& beside) override;
  // Windows already matches names ignoring letter case, so a name that was not found has no
  // other-cased variant either: this finds nothing.
  Status listCaseVariants(const std::string& name, std::vector<std::string>& variants) override;
  NameRules nameRules() const override { return {.dosPaths = true, .dropsTrailingBlanks = true}; }
};

}  // namespace boardlst
