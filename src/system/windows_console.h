// The console on standard output on Windows. A console is cleared, and its cursor placed, through
// the console API, which every Windows console (and Wine's) obeys; each shown line erases the
// rest of its row, so a shorter line never stands over the remains of a longer one. Anywhere else
// (a log, a pipe) it writes plain lines ending in LF, as on every system.
#pragma once

#include <windows.h>

#include <cstdio>

#include "base/terminal_console.h"

namespace boardlst {

class WindowsConsole : public Console {
 public:
  explicit WindowsConsole(std::FILE* out);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void clearScreen() override;
  void showLine(std::string_view text) override;
  void showText(std::string_view text) override;
  void moveCursor(int row, int column) override;

 private:
  enum class Kind { notAConsole, console };
  static Kind kindOf(HANDLE handle);
  void eraseRestOfRow();

  std::FILE* out_;
  HANDLE handle_;
  Kind kind_ = Kind::notAConsole;
  TerminalConsole lines_;  // plain lines, the same bytes as elsewhere
};

// Standard output and standard error carry bytes exactly: no LF becomes CR LF.
void useBinaryStandardStreams();

}  // namespace boardlst
