// The colours a caller's ANSI terminal writes with, as a list's display codes and an
// advertisement's SGR sequences set them.
#pragma once

#include <span>

#include "pc_colour.h"

namespace boardlst_view {

// Kept the way a PC terminal keeps it: a base colour 0-7 for each side plus the bright and blink
// bits, so "1" then "31" gives light red and "22" takes the brightness away again.
class CallerPen {
 public:
  // A display code such as "@1E@" sets both colours at once and clears blink and reverse.
  void setDisplayCode(unsigned char foreground, unsigned char background);
  // SGR parameters as they stand in the sequence; -1 is an empty one (which means 0). Unknown
  // numbers change nothing.
  void applySgr(std::span<const int> parameters);
  // The 24-bit colour sequence of BBS terminals and art editors, "ESC[1;R;G;Bt" for the
  // foreground and "ESC[0;R;G;Bt" for the background; other forms change nothing.
  void applyTrueColour(std::span<const int> parameters);
  // The colours cells are written in. Blink is a bright background with iCE colours, as many art
  // files are drawn for; otherwise it blinks.
  TextColour colour(bool ice) const;

 private:
  unsigned char foreground_ = 7;  // 0-7
  unsigned char background_ = 0;  // 0-7
  bool bright_ = false;
  bool brightBackground_ = false;  // only a display code sets it
  bool blink_ = false;
  bool reverse_ = false;
  int foregroundRgb_ = kNoRgb;  // while set, stands in place of foreground_ and bright_
  int backgroundRgb_ = kNoRgb;
};

}  // namespace boardlst_view
