// A console that keeps what the run shows, for in-process runs.
#pragma once

#include <string>
#include <string_view>

#include "base/console.h"

namespace boardlst::testing {

class RecordingConsole : public Console {
 public:
  void clearScreen() override { ++clears; }
  void showLine(std::string_view line) override {
    text.append(line);
    text += '\n';
    lastLine = std::string(line);
  }
  void showText(std::string_view part) override { text.append(part); }
  void moveCursor(int, int) override {}

  std::string text;      // everything shown, each line ended by "\n"
  std::string lastLine;  // the text of the last showLine
  int clears = 0;
};

}  // namespace boardlst::testing
