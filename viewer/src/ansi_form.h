// The terminal form of a list: UTF-8 text with SGR colour sequences.
#pragma once

#include "screen_model.h"
#include "view_output.h"

namespace boardlst_view {

// Writes the model one row at a time. Every row that sets a colour ends with a reset, so an
// interrupted view never leaves the terminal coloured; the next row sets its colour again. A screen
// the list began with a clear begins with a clear. With a pause key, each pause waits for it with
// the rows before it shown; without one, pauses are passed over. The art's 24-bit colours are
// written as such for a terminal that takes them, otherwise as the nearest of the sixteen.
FormEnd writeAnsiForm(const ScreenModel& model, OutputStream& out, PauseKey* pauseKey,
                      Status& writeStatus, bool trueColour = false);

}  // namespace boardlst_view
