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
  bool operator==(const TextColour&) const = default;
};

// Light grey on black: the colour in force before the first display code.
inline constexpr TextColour kStartColour{7, 0};

// SGR parameters selecting the colour, e.g. "94;40" for light blue on black ("94;40;5" when it
// blinks).
std::string ansiColourParameters(TextColour colour);

// The VGA palette's value of a PC colour number, as "#RRGGBB".
std::string_view vgaColourHex(int colour);

}  // namespace boardlst_view
