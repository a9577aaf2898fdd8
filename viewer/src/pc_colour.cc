// PC colour numbers to ANSI SGR parameters and VGA palette values.
#include "pc_colour.h"

namespace boardlst_view {
namespace {

// The PC counts its colour bits blue, green, red; ANSI counts them red, green, blue. So PC 1 (blue)
// is ANSI 4, PC 4 (red) is ANSI 1, PC 3 (cyan) is ANSI 6 and PC 6 (brown) is ANSI 3.
constexpr int kAnsiIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// kVgaRgb and kVgaPalette hold the same sixteen colours: one as integers, used for distances, and
// one as "#RRGGBB" text, used for the web page.
constexpr int kVgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr std::string_view kVgaPalette[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

// Colours 8 to 15 use brightBase. For example, PC 9 with bases 30 and 90 gives 90 + kAnsiIndex[1],
// which is 94.
int sgrNumber(int colour, int normalBase, int brightBase) {
  colour &= 15;
  return colour < 8 ? normalBase + kAnsiIndex[colour] : brightBase + kAnsiIndex[colour - 8];
}

// base is 38 or 48. For example, 0x123456 with base 38 gives "38;2;18;52;86".
std::string trueColourParameters(int base, int rgb) {
  return std::to_string(base) + ";2;" + std::to_string((rgb >> 16) & 255) + ";" +
         std::to_string((rgb >> 8) & 255) + ";" + std::to_string(rgb & 255);
}

// With no 24-bit colour, the side's own number is used. With a 24-bit colour, it is written as is
// when trueColour is set, and otherwise as its nearest PC colour.
std::string sideParameters(unsigned char number, int rgb, bool trueColour, int normalBase,
                           int brightBase) {
  if (rgb == kNoRgb)
    return std::to_string(sgrNumber(number, normalBase, brightBase));
  if (trueColour)
    return trueColourParameters(normalBase + 8, rgb);
  return std::to_string(sgrNumber(nearestPcColour(rgb), normalBase, brightBase));
}

}  // namespace

// For example, foreground 9 on background 0 gives "94;40". Blinking appends ";5".
std::string ansiColourParameters(TextColour colour, bool trueColour) {
  return sideParameters(colour.foreground, colour.foregroundRgb, trueColour, 30, 90) + ";" +
         sideParameters(colour.background, colour.backgroundRgb, trueColour, 40, 100) +
         (colour.blink ? ";5" : "");
}

// Uses the squared distance summed over the three colour bytes. Because the comparison is strict,
// a tie keeps the lower colour number, and black wins when every distance is equal.
unsigned char nearestPcColour(int rgb) {
  auto distance = [rgb](int other) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const int d = ((rgb >> shift) & 255) - ((other >> shift) & 255);
      sum += d * d;
    }
    return sum;
  };
  unsigned char nearest = 0;
  for (unsigned char colour = 1; colour < 16; ++colour) {
    if (distance(kVgaRgb[colour]) < distance(kVgaRgb[nearest]))
      nearest = colour;
  }
  return nearest;
}

// The number is masked to 0-15 so that any value indexes the palette.
int foregroundRgbOf(TextColour colour) {
  return colour.foregroundRgb != kNoRgb ? colour.foregroundRgb : kVgaRgb[colour.foreground & 15];
}

int backgroundRgbOf(TextColour colour) {
  return colour.backgroundRgb != kNoRgb ? colour.backgroundRgb : kVgaRgb[colour.background & 15];
}

// The mask maps any int onto one of the sixteen entries; 17, for example, gives entry 1.
std::string_view vgaColourHex(int colour) {
  return kVgaPalette[colour & 15];
}

}  // namespace boardlst_view
