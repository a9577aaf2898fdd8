// Console on standard output; see terminal_console.h.
#include "base/terminal_console.h"

namespace boardlst {

void TerminalConsole::clearScreen() {
  if (isTerminal_)
    std::fputs("\x1b[H\x1b[2J", out_);
}

void TerminalConsole::showText(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out_);
}

// Writes the text, then ends the line; the two codes are written as they are.
void TerminalConsole::showLine(std::string_view text) {
  showText(text);
  // On a terminal, erases what remains of the row after the text, so a shorter line leaves nothing
  // of a longer one.
  if (isTerminal_)
    std::fputs("\x1b[K", out_);
  std::fputc('\n', out_);
  // Flushed after each line, so progress shows at once.
  std::fflush(out_);
}

void TerminalConsole::moveCursor(int row, int column) {
  if (isTerminal_)
    std::fprintf(out_, "\x1b[%d;%dH", row, column);
}

}  // namespace boardlst
