// Console on Windows; see windows_console.h.
#include "system/windows_console.h"

#include <fcntl.h>
#include <io.h>

namespace boardlst {

// Binary mode stops the C runtime from turning each LF on standard output or standard error into
// CR LF, so plain lines carry the same bytes as on other systems.
void useBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// GetConsoleMode succeeds only for a console, so a redirect to a file or pipe, or a missing
// handle, means plain-line output.
WindowsConsole::Kind WindowsConsole::kindOf(HANDLE handle) {
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
    return Kind::notAConsole;
  return Kind::console;
}

// kindOf reads handle_, which is already set because it is declared before kind_. The handle is
// always standard output's, whatever stream out is.
WindowsConsole::WindowsConsole(std::FILE* out)
    : out_(out),
      handle_(GetStdHandle(STD_OUTPUT_HANDLE)),
      kind_(kindOf(handle_)),
      lines_(out, false) {}

WindowsConsole::~WindowsConsole() {
  std::fflush(out_);
}

// Flushes first so pending text lands before the blanking. It then fills every cell of the whole
// buffer (120 by 9001 gives 1,080,120 cells) in the current colours and homes the cursor.
void WindowsConsole::clearScreen() {
  if (kind_ != Kind::console)
    return;
  std::fflush(out_);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(handle_, &info))
    return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterA(handle_, ' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(handle_, info.wAttributes, cells, COORD{0, 0}, &written);
  SetConsoleCursorPosition(handle_, COORD{0, 0});
}

void WindowsConsole::showText(std::string_view text) {
  lines_.showText(text);
}

void WindowsConsole::showLine(std::string_view text) {
  if (kind_ != Kind::console)
    return lines_.showLine(text);
  showText(text);
  eraseRestOfRow();
  std::fputc('\n', out_);
  std::fflush(out_);
}

// Row and column start at 1. For example, row 1, column 5 with the window top at 300 is buffer
// cell (4, 300).
void WindowsConsole::moveCursor(int row, int column) {
  if (kind_ != Kind::console)
    return;
  std::fflush(out_);
  // Rows count from the top of the console's window, which may show any part of its buffer.
  CONSOLE_SCREEN_BUFFER_INFO info;
  const int top = GetConsoleScreenBufferInfo(handle_, &info) ? info.srWindow.Top : 0;
  SetConsoleCursorPosition(
      handle_, COORD{static_cast<SHORT>(column - 1), static_cast<SHORT>(top + row - 1)});
}

// Flushes so the cursor position read is up to date. It then blanks from the cursor to the end of
// the row without moving the cursor: with width 80 and the cursor at 30, 50 cells are cleared.
void WindowsConsole::eraseRestOfRow() {
  std::fflush(out_);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(handle_, &info) || info.dwCursorPosition.X >= info.dwSize.X)
    return;
  DWORD written = 0;
  const DWORD rest = static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X);
  FillConsoleOutputCharacterA(handle_, ' ', rest, info.dwCursorPosition, &written);
}

}  // namespace boardlst
