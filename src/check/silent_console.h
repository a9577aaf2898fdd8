// A console that shows nothing: the checking report's run works unseen.
#pragma once

#include "run/console.h"

namespace boardlst {

class SilentConsole : public Console {
 public:
  void clearScreen() override {}
  void showLine(std::string_view /*text*/) override {}
  void showText(std::string_view /*text*/) override {}
  void moveCursor(int /*row*/, int /*column*/) override {}
};

}  // namespace boardlst
