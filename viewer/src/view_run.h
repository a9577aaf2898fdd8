// One run of the viewer: from the command line to the exit status.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view_output.h"

namespace boardlst_view {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the list could not be read or the view not written
inline constexpr int kExitUsage = 2;

// The operating system as the viewer sees it.
class ViewerSystem {
 public:
  virtual ~ViewerSystem() = default;
  // Reads a whole file. A directory or an unreadable file fails with a message naming the reason.
  virtual Status readListFile(const std::string& path, std::string& bytes) = 0;
  virtual OutputStream& standardOutput() = 0;
  virtual bool standardOutputIsTerminal() = 0;
  // Opens an output file, which takes the place of the old one at the output's finish(); null
  // with the reason in status when it cannot.
  virtual std::unique_ptr<OutputStream> createOutputFile(const std::string& path,
                                                         Status& status) = 0;
  // Called before a list is shown on a terminal. An interrupted terminal form gets the terminal's
  // colours reset. Gives the key that pauses wait for, read from a terminal on standard input;
  // null when no pause is wanted or there is no such terminal.
  virtual PauseKey* prepareTerminal(bool ansiForm, bool wantPause) = 0;
  // Whether the terminal says it shows 24-bit colours (COLORTERM is truecolor or 24bit).
  virtual bool terminalTakesTrueColour();
  virtual void showUsage(std::string_view text) = 0;  // standard output
  virtual void showError(std::string_view text) = 0;  // standard error
};

int runViewer(const std::vector<std::string_view>& arguments, ViewerSystem& system);

}  // namespace boardlst_view
