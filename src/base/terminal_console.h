// The console on standard output. On a terminal it clears the screen and places the cursor with
// VT100 sequences, and every shown line erases the rest of its row, so a shorter line never
// stands over the remains of a longer one. Anywhere else (a log, a pipe) it writes plain lines.
#pragma once

#include <cstdio>

#include "base/console.h"

namespace boardlst {

class TerminalConsole : public Console {
 public:
  TerminalConsole(std::FILE* out, bool isTerminal) : out_(out), isTerminal_(isTerminal) {}
  ~TerminalConsole() override { std::fflush(out_); }

  void clearScreen() override;
  void showLine(std::string_view text) override;
  void showText(std::string_view text) override;
  void moveCursor(int row, int column) override;

 private:
  std::FILE* out_;
  bool isTerminal_;
};

}  // namespace boardlst
