// A console that shows nothing, for the runs that work unseen: the checking report's, and the
// export's, whose data may go to standard output where progress lines would spoil it.
#pragma once

#include "base/console.h"

namespace boardlst {

class SilentConsole : public Console {
 public:
  void clearScreen() override {}
  void showLine(std::string_view /*text*/) override {}
  void showText(std::string_view /*text*/) override {}
  void moveCursor(int /*row*/, int /*column*/) override {}
};

}  // namespace boardlst
