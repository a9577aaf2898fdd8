// The picture form of a list, drawn by libansilove.
//
// libansilove draws PC screen memory ("binary" art: a code page 437 byte and a colour byte a cell)
// in the VGA font and palette. The screen model gives exactly that, so every escape sequence has
// already been obeyed and libansilove only draws.
#include "png_form.h"

#ifdef BOARDLST_VIEW_HAVE_ANSILOVE
#include <ansilove.h>
#include <sys/mman.h>  // MAP_FAILED, which tells ansilove_clean there is no mapping to undo
#endif

#include <vector>

namespace boardlst_view {
namespace {

constexpr unsigned char kBlankAttribute = 0x07;  // light grey on black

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
        } else {
          memory.push_back(' ');
          memory.push_back(kBlankAttribute);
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
  if (ansilove_binary(&context, &options) != 0) {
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
