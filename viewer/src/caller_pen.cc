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
  foregroundRgb_ = kNoRgb;
  backgroundRgb_ = kNoRgb;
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
      // Bold and blink pick the bright halves of the palette (blink with iCE colours), so they
      // end a 24-bit foreground and background, as in the art editors that write them.
      case 1:
        bright_ = true;
        foregroundRgb_ = kNoRgb;
        break;
      case 5:
        blink_ = true;
        backgroundRgb_ = kNoRgb;
        break;
      case 7: reverse_ = true; break;
      case 22: bright_ = false; break;
      case 25: blink_ = false; break;
      case 27: reverse_ = false; break;
      case 39:
        foreground_ = 7;
        foregroundRgb_ = kNoRgb;
        break;
      case 49:
        background_ = 0;
        brightBackground_ = false;
        backgroundRgb_ = kNoRgb;
        break;
      default:
        if (parameter >= 30 && parameter <= 37) {
          foreground_ = kPcOfAnsi[parameter - 30];
          foregroundRgb_ = kNoRgb;
        } else if (parameter >= 40 && parameter <= 47) {
          background_ = kPcOfAnsi[parameter - 40];
          brightBackground_ = false;
          backgroundRgb_ = kNoRgb;
        }
        // 23, 24 and 26 (italic, underline, proportional off) have nothing to undo on a PC
        // screen; 2 (faint) has no PC colour and changes nothing, as on the terminals art is
        // drawn for; other numbers are not the caller terminal's.
        break;
    }
  }
}

void CallerPen::applyTrueColour(std::span<const int> parameters) {
  if (parameters.size() != 4)
    return;
  int rgb = 0;
  for (size_t i = 1; i < 4; ++i) {
    if (parameters[i] < 0 || parameters[i] > 255)
      return;
    rgb = (rgb << 8) | parameters[i];
  }
  if (parameters[0] == 1) {
    foregroundRgb_ = rgb;
  } else if (parameters[0] == 0 || parameters[0] == -1) {
    backgroundRgb_ = rgb;
  }
}

TextColour CallerPen::colour(bool ice) const {
  TextColour colour;
  colour.foreground = static_cast<unsigned char>(foreground_ | (bright_ ? 8 : 0));
  const bool brightBackground = brightBackground_ || (ice && blink_);
  colour.background = static_cast<unsigned char>(background_ | (brightBackground ? 8 : 0));
  colour.blink = blink_ && !ice;
  colour.foregroundRgb = foregroundRgb_;
  colour.backgroundRgb = backgroundRgb_;
  if (reverse_) {
    std::swap(colour.foreground, colour.background);
    std::swap(colour.foregroundRgb, colour.backgroundRgb);
  }
  return colour;
}

}  // namespace boardlst_view
