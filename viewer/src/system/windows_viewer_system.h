// The viewer's operating-system layer on Windows: files, standard output and the console.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "system/windows_file_system.h"
#include "view_run.h"

namespace boardlst_view {

// Writes bytes to a handle as they are; a closed pipe fails without a message.
class HandleOutput : public OutputStream {
 public:
  explicit HandleOutput(HANDLE handle) : handle_(handle) {}
  Status write(std::string_view text) override;

 private:
  HANDLE handle_;
};

class WindowsViewerSystem : public ViewerSystem {
 public:
  WindowsViewerSystem();
  ~WindowsViewerSystem() override;
  WindowsViewerSystem(const WindowsViewerSystem&) = delete;
  WindowsViewerSystem& operator=(const WindowsViewerSystem&) = delete;
  Status readListFile(const std::string& path, std::string& bytes) override;
  OutputStream& standardOutput() override { return standardOutput_; }
  bool standardOutputIsTerminal() override;
  std::unique_ptr<OutputStream> createOutputFile(const std::string& path, Status& status) override;
  PauseKey* prepareTerminal(bool ansiForm, bool wantPause) override;
  void showUsage(std::string_view text) override;
  void showError(std::string_view text) override;

 private:
  HandleOutput standardOutput_;
  HandleOutput standardError_;
  boardlst::WindowsFileSystem files_;  // output files are replaced through it
  std::unique_ptr<PauseKey> pauseKey_;
  // The console as it was before the view, given back at the end.
  DWORD savedOutputMode_ = 0;
  bool restoreOutputMode_ = false;
  UINT savedOutputCodePage_ = 0;
};

// For the last words of a run that has no system object (out of memory).
void writeStandardError(std::string_view text);

}  // namespace boardlst_view
