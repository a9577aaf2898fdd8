// The viewer's operating-system layer on a POSIX system: files, standard output and the terminal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "system/posix_file_system.h"
#include "view_run.h"

namespace boardlst_view {

// Writes to a file descriptor; a closed pipe fails without a message.
class FdOutput : public OutputStream {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  Status write(std::string_view text) override;

 private:
  int fd_;
};

class PosixViewerSystem : public ViewerSystem {
 public:
  PosixViewerSystem();
  Status readListFile(const std::string& path, std::string& bytes) override;
  OutputStream& standardOutput() override { return standardOutput_; }
  bool standardOutputIsTerminal() override;
  std::unique_ptr<OutputStream> createOutputFile(const std::string& path, Status& status) override;
  PauseKey* prepareTerminal(bool ansiForm, bool wantPause) override;
  void showUsage(std::string_view text) override;
  void showError(std::string_view text) override;

 private:
  FdOutput standardOutput_{1};
  boardlst::PosixFileSystem files_;  // output files are replaced through it
  std::unique_ptr<PauseKey> pauseKey_;
};

}  // namespace boardlst_view
