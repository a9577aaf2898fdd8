// The picture form of a list, drawn by libansilove.
//
// libansilove draws PC screen memory ("binary" art: a code page 437 byte and a colour byte a cell)
// in the VGA font and palette. The screen model gives exactly that, so every escape sequence has
// already been obeyed and libansilove only draws. Screen memory has no room for 24-bit colours:
// a picture holding any is handed over as ANSI art instead, each row written in full (80 cells,
// which wrap to the next row on their own) with the colours set before each cell that changes
// them, so libansilove still obeys nothing but colours.
#include "png_form.h"

#ifdef BOARDLST_VIEW_HAVE_ANSILOVE
#include <ansilove.h>
#include <sys/mman.h>  // MAP_FAILED, which tells ansilove_clean there is no mapping to undo
#endif

#include <string>
#include <vector>

namespace boardlst_view {
namespace {

constexpr unsigned char kBlankAttribute = 0x07;  // light grey on black

bool anyRgb(const ScreenModel& model, size_t first, size_t end) {
  for (size_t s = first; s < end && s < model.screens.size(); ++s) {
    const Screen& screen = model.screens[s];
    for (size_t r = 0; r < screen.rowCount(); ++r) {
      for (const Cell& cell : screen.row(r)) {
        if (cell.colour.foregroundRgb != kNoRgb || cell.colour.backgroundRgb != kNoRgb)
          return true;
      }
    }
  }
  return false;
}

std::string rgbParameters(int rgb) {
  return std::to_string((rgb >> 16) & 255) + ";" + std::to_string((rgb >> 8) & 255) + ";" +
         std::to_string(rgb & 255);
}

// The same screen memory as ANSI art in 24-bit colours: "ESC[1;R;G;Bt" and "ESC[0;R;G;Bt" set
// the foreground and background, bold and (iCE) blink the bright halves of the PC colours.
std::vector<unsigned char> ansiArtOf(const std::vector<unsigned char>& memory,
                                     const std::vector<TextColour>& colours) {
  // SGR counts colours red, green, blue from bit 0; the PC counts them blue, green, red.
  constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  std::string art;
  bool first = true;
  TextColour last;
  for (size_t cell = 0; cell < colours.size(); ++cell) {
    const TextColour colour = colours[cell];
    if (first || colour != last) {
      art += "\x1b[0;";
      if (colour.foreground & 8)
        art += "1;";
      if (colour.background & 8)
        art += "5;";
      art += std::to_string(30 + kAnsiOfPc[colour.foreground & 7]) + ";" +
             std::to_string(40 + kAnsiOfPc[colour.background & 7]) + "m";
      if (colour.foregroundRgb != kNoRgb)
        art += "\x1b[1;" + rgbParameters(colour.foregroundRgb) + "t";
      if (colour.backgroundRgb != kNoRgb)
        art += "\x1b[0;" + rgbParameters(colour.backgroundRgb) + "t";
      last = colour;
      first = false;
    }
    art += static_cast<char>(memory[2 * cell]);
  }
  return std::vector<unsigned char>(art.begin(), art.end());
}

}  // namespace

bool picturesAvailable() {
#ifdef BOARDLST_VIEW_HAVE_ANSILOVE
  return true;
#else
  return false;
#endif
}

Status drawPicture(const ScreenModel& model, size_t first, size_t end, Picture& picture) {
  std::vector<unsigned char> memory;
  std::vector<TextColour> colours;  // kept only for a picture in 24-bit colours
  const bool rgb = anyRgb(model, first, end);
  size_t rows = 0;
  picture.rowsLeftOut = 0;
  for (size_t s = first; s < end && s < model.screens.size(); ++s) {
    const Screen& screen = model.screens[s];
    for (size_t r = 0; r < screen.rowCount(); ++r) {
      if (rows == kMostPictureRows) {
        ++picture.rowsLeftOut;
        continue;
      }
      const std::span<const Cell> cells = screen.row(r);
      for (size_t column = 0; column < kScreenColumns; ++column) {
        if (column < cells.size()) {
          const TextColour colour = cells[column].colour;
          // Blink has no picture; the background bit 3 is drawn bright (iCE colours).
          memory.push_back(cells[column].byte);
          memory.push_back(
              static_cast<unsigned char>((colour.background << 4) | colour.foreground));
          if (rgb)
            colours.push_back(colour);
        } else {
          memory.push_back(' ');
          memory.push_back(kBlankAttribute);
          if (rgb)
            colours.push_back(kStartColour);
        }
      }
      ++rows;
    }
  }
  if (rows == 0) {  // an empty list is one empty row, not an error
    for (size_t column = 0; column < kScreenColumns; ++column) {
      memory.push_back(' ');
      memory.push_back(kBlankAttribute);
    }
  }
  if (rgb)
    memory = ansiArtOf(memory, colours);
#ifdef BOARDLST_VIEW_HAVE_ANSILOVE
  ansilove_ctx context;
  ansilove_options options;
  if (ansilove_init(&context, &options) != 0)
    return Status::failed("libansilove could not start");
  context.buffer = memory.data();
  context.length = memory.size();
  options.columns = kScreenColumns;
  options.icecolors = true;
  options.font = ANSILOVE_FONT_CP437;
  options.bits = 8;
  Status status;
  const int drawn = rgb ? ansilove_ansi(&context, &options) : ansilove_binary(&context, &options);
  if (drawn != 0) {
    status = Status::failed(std::string("libansilove: ") + ansilove_error(&context));
  } else {
    picture.png.assign(reinterpret_cast<const char*>(context.png.buffer),
                       static_cast<size_t>(context.png.length));
  }
  // The cells are ours, not a file libansilove mapped: it must leave them alone and only free the
  // picture it made.
  context.buffer = static_cast<uint8_t*>(MAP_FAILED);
  ansilove_clean(&context);
  return status;
#else
  return Status::failed("this boardlst-view was built without libansilove, which draws pictures");
#endif
}

}  // namespace boardlst_view
