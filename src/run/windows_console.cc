// Console on Windows; see windows_console.h.
#include "run/windows_console.h"

#include <fcntl.h>
#include <io.h>

namespace boardlst {

void useBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

WindowsConsole::Kind WindowsConsole::kindOf(HANDLE handle, DWORD& savedMode) {
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &savedMode))
    return Kind::notAConsole;
  if (SetConsoleMode(handle,
                     savedMode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
    return Kind::virtualTerminal;
  return Kind::consoleApi;
}

// Members initialise in declaration order, so savedMode_ gets its 0 before kindOf fills it through
// kind_'s initialiser; declared after kind_, it would wipe the saved mode. Only a virtual-terminal
// console makes sequences_ write sequences.
WindowsConsole::WindowsConsole(std::FILE* out)
    : out_(out),
      handle_(GetStdHandle(STD_OUTPUT_HANDLE)),
      kind_(kindOf(handle_, savedMode_)),
      sequences_(out, kind_ == Kind::virtualTerminal) {}

// Flushing first lets the buffered sequences reach the console while virtual-terminal processing
// is still on; the mode it had before is then put back.
WindowsConsole::~WindowsConsole() {
  std::fflush(out_);
  if (kind_ == Kind::virtualTerminal)
    SetConsoleMode(handle_, savedMode_);
}

void WindowsConsole::clearScreen() {
  if (kind_ != Kind::consoleApi)
    return sequences_.clearScreen();
  // Buffered text must reach the console before the cells are blanked, or it would land after the
  // clearing.
  std::fflush(out_);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(handle_, &info))
    return;
  // The whole screen buffer, not just the window: e.g. 120 by 9001 gives 1,080,120 cells.
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterA(handle_, ' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(handle_, info.wAttributes, cells, COORD{0, 0}, &written);
  SetConsoleCursorPosition(handle_, COORD{0, 0});
}

void WindowsConsole::showText(std::string_view text) {
  sequences_.showText(text);
}

void WindowsConsole::showLine(std::string_view text) {
  if (kind_ != Kind::consoleApi)
    return sequences_.showLine(text);
  // Blanking the rest of the row removes what an earlier screen left there.
  showText(text);
  eraseRestOfRow();
  std::fputc('\n', out_);
  std::fflush(out_);
}

void WindowsConsole::moveCursor(int row, int column) {
  if (kind_ != Kind::consoleApi)
    return sequences_.moveCursor(row, column);
  std::fflush(out_);
  // Rows and columns come 1-based and COORD is 0-based: row 1, column 1 becomes {0, 0}.
  SetConsoleCursorPosition(handle_,
                           COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)});
}

void WindowsConsole::eraseRestOfRow() {
  std::fflush(out_);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(handle_, &info) || info.dwCursorPosition.X >= info.dwSize.X)
    return;
  DWORD written = 0;
  // Width 80 with the cursor at X 30 blanks 50 cells; the cursor stays where it was.
  const DWORD rest = static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X);
  FillConsoleOutputCharacterA(handle_, ' ', rest, info.dwCursorPosition, &written);
}

}  // namespace boardlst
