// The real file system, through POSIX calls in the current directory. Publishing a file whole
// is in posix_publishing.cc.
//
// A temporary file is never opened by name again once it was created: opening it for update,
// giving it permissions and putting it in place use the descriptor it was created with, so
// nobody can swap another file in under its name during the run.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/file_system.h"

namespace boardlst {

// Ignores the signals that only a failed write should report (SIGPIPE, SIGXFSZ), and ends the
// program with a message on a stop signal or on SIGBUS (a mapped file cut short while read).
void handleProgramSignals();

// The program a stopped run's message names ("boardlst" unless set; the viewer sets its own).
void nameProgramInStopMessages(std::string_view name);

class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem() = default;
  ~PosixFileSystem() override;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  Status remove(const std::string& name) override;
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override;
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override;
  Status makeEmpty(const std::string& name) override;
  Status openStream(const std::string& name, std::unique_ptr<UpdateFile>& file) override;

  Status inspect(const std::string& name, FileFacts& facts) override;
  Status createTemporary(const std::string& beside, std::string& temporaryName,
                         std::unique_ptr<UpdateFile>& file) override;
  Status copyPermissions(const std::string& from, const std::string& to) override;
  Status replace(const std::string& from, const std::string& to) override;
  Status lockDirectory(const std::string& beside, int waitMilliseconds,
                       std::unique_ptr<FileLock>& lock) override;
  void removeStaleTemporaries(const std::string& beside) override;
  Status listCaseVariants(const std::string& name, std::vector<std::string>& variants) override;
  Status listDirectory(const std::string& directoryPart, std::vector<std::string>& names) override;

 private:
  // The descriptor a temporary file was created with, or -1 for a name not made here.
  int heldTemporary(const std::string& name) const;
  void releaseTemporary(const std::string& name);

  std::map<std::string, int> temporaries_;
};

}  // namespace boardlst
