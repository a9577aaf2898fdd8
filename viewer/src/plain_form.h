// The plain form of a list: UTF-8 text without colours.
#pragma once

#include "screen_model.h"
#include "view_output.h"

namespace boardlst_view {

// Writes the text of every row, ended by LF; colours, screen clears and (without a pause key)
// pauses leave no trace.
FormEnd writePlainForm(const ScreenModel& model, OutputStream& out, PauseKey* pauseKey,
                       Status& writeStatus);

}  // namespace boardlst_view
