// The operator's screen: the few things the run shows while it works.
#pragma once

#include <string_view>

namespace boardlst {

class Console {
 public:
  virtual ~Console() = default;
  virtual void clearScreen() = 0;
  // Shows text and ends the line.
  virtual void showLine(std::string_view text) = 0;
  // Shows text; the next output continues on the same line.
  virtual void showText(std::string_view text) = 0;
  // Rows and columns count from 1.
  virtual void moveCursor(int row, int column) = 0;
};

}  // namespace boardlst
