// PC colour numbers to ANSI SGR parameters and VGA palette values.
#include "pc_colour.h"

namespace boardlst_view {
namespace {

// The PC counts its colour bits blue, green, red; ANSI counts them red, green, blue. So PC 1 (blue)
// is ANSI 4, PC 4 (red) is ANSI 1, PC 3 (cyan) is ANSI 6 and PC 6 (brown) is ANSI 3.
constexpr int kAnsiIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::string_view kVgaPalette[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

int sgrNumber(int colour, int normalBase, int brightBase) {
  colour &= 15;
  return colour < 8 ? normalBase + kAnsiIndex[colour] : brightBase + kAnsiIndex[colour - 8];
}

}  // namespace

std::string ansiColourParameters(TextColour colour) {
  return std::to_string(sgrNumber(colour.foreground, 30, 90)) + ";" +
         std::to_string(sgrNumber(colour.background, 40, 100)) + (colour.blink ? ";5" : "");
}

std::string_view vgaColourHex(int colour) {
  return kVgaPalette[colour & 15];
}

}  // namespace boardlst_view
