// The sixteen colours of the PC text screen, as a list's display codes name them, and how the
// terminal and the web page spell them.
#pragma once

#include <string>
#include <string_view>

namespace boardlst_view {

// A cell's colours, each a PC colour number 0-15. Backgrounds 8-15 are shown bright, as the
// host board's callers' terminals show them. Blinking text shows its foreground every other
// moment.
struct TextColour {
  unsigned char foreground = 7;
  unsigned char background = 0;
  bool blink = false;
  // A 24-bit colour (0xRRGGBB) art chose for a side, which then stands in place of its number;
  // kNoRgb when it has none.
  int foregroundRgb = -1;
  int backgroundRgb = -1;
  bool operator==(const TextColour&) const = default;
};

inline constexpr int kNoRgb = -1;

// Light grey on black: the colour in force before the first display code.
inline constexpr TextColour kStartColour{7, 0};

// SGR parameters selecting the colour, e.g. "94;40" for light blue on black ("94;40;5" when it
// blinks). A 24-bit colour is written as one ("38;2;R;G;B") for a terminal that takes them,
// otherwise as the nearest of the sixteen.
std::string ansiColourParameters(TextColour colour, bool trueColour = false);

// The PC colour number nearest to a 24-bit colour on the VGA palette.
unsigned char nearestPcColour(int rgb);

// The 24-bit value a side is shown in: its own, or its number's on the VGA palette.
int foregroundRgbOf(TextColour colour);
int backgroundRgbOf(TextColour colour);

// The VGA palette's value of a PC colour number, as "#RRGGBB".
std::string_view vgaColourHex(int colour);

}  // namespace boardlst_view
