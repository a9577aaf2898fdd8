// SGR and display codes applied to a caller terminal's pen.
#include "caller_pen.h"

#include <utility>

namespace boardlst_view {
namespace {

// SGR counts colours red, green, blue from bit 0; the PC counts them blue, green, red.
constexpr unsigned char kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void CallerPen::setDisplayCode(unsigned char foreground, unsigned char background) {
  foreground_ = foreground & 7;
  bright_ = foreground >= 8;
  background_ = background & 7;
  brightBackground_ = background >= 8;
  blink_ = false;
  reverse_ = false;
}

void CallerPen::applySgr(std::span<const int> parameters) {
  if (parameters.empty()) {
    *this = CallerPen();
    return;
  }
  for (const int parameter : parameters) {
    switch (parameter) {
      case -1:
      case 0: *this = CallerPen(); break;
      case 1: bright_ = true; break;
      case 5: blink_ = true; break;
      case 7: reverse_ = true; break;
      case 22: bright_ = false; break;
      case 25: blink_ = false; break;
      case 27: reverse_ = false; break;
      case 39: foreground_ = 7; break;
      case 49:
        background_ = 0;
        brightBackground_ = false;
        break;
      default:
        if (parameter >= 30 && parameter <= 37) {
          foreground_ = kPcOfAnsi[parameter - 30];
        } else if (parameter >= 40 && parameter <= 47) {
          background_ = kPcOfAnsi[parameter - 40];
          brightBackground_ = false;
        }
        // 23, 24 and 26 (italic, underline, proportional off) have nothing to undo on a PC
        // screen; other numbers are not the caller terminal's.
        break;
    }
  }
}

TextColour CallerPen::colour(bool ice) const {
  TextColour colour;
  colour.foreground = static_cast<unsigned char>(foreground_ | (bright_ ? 8 : 0));
  const bool brightBackground = brightBackground_ || (ice && blink_);
  colour.background = static_cast<unsigned char>(background_ | (brightBackground ? 8 : 0));
  colour.blink = blink_ && !ice;
  if (reverse_)
    std::swap(colour.foreground, colour.background);
  return colour;
}

}  // namespace boardlst_view
