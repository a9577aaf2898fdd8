// The picture form of a list: a PNG image of the screen in the VGA 8x16 font and palette.
#pragma once

#include <string>

#include "screen_model.h"
#include "view_output.h"

namespace boardlst_view {

// The tallest picture drawn, in rows; a longer list is cut there, with a word on standard error.
inline constexpr size_t kMostPictureRows = 4000;

struct Picture {
  std::string png;         // the PNG file's bytes
  size_t rowsLeftOut = 0;  // rows past kMostPictureRows
};

// Whether this build can draw pictures: it needs libansilove.
bool picturesAvailable();

// Draws the rows of screens [first, end) one under another, 80 columns wide, each cell 8x16
// pixels. Blinking text is drawn in its colours, standing still. Fails with the reason in the
// status.
Status drawPicture(const ScreenModel& model, size_t first, size_t end, Picture& picture);

}  // namespace boardlst_view
