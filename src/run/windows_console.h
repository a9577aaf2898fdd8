// The console on standard output on Windows. A console that understands VT100 sequences (Windows
// 10 and later, with virtual-terminal processing switched on here) gets exactly what a terminal
// gets elsewhere; an older console is cleared and its cursor placed through the console API.
// Anywhere else (a log, a pipe) it writes plain lines ending in LF, as everywhere.
#pragma once

#include <windows.h>

#include <cstdio>

#include "run/terminal_console.h"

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
  enum class Kind { notAConsole, virtualTerminal, consoleApi };
  static Kind kindOf(HANDLE handle, DWORD& savedMode);
  void eraseRestOfRow();

  std::FILE* out_;
  HANDLE handle_;
  DWORD savedMode_ = 0;
  Kind kind_ = Kind::notAConsole;
  TerminalConsole sequences_;
};

// Standard output and standard error carry bytes exactly: no LF becomes CR LF.
void useBinaryStandardStreams();

}  // namespace boardlst
