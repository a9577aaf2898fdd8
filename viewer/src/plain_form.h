// The plain form of a list: UTF-8 text without display codes.
#pragma once

#include "list_document.h"
#include "view_output.h"

namespace boardlst_view {

// Writes the text of every line, ended by LF; colours, screen clears and (without a pause key)
// pauses leave no trace.
FormEnd writePlainForm(const ListDocument& document, OutputStream& out, PauseKey* pauseKey,
                       Status& writeStatus);

}  // namespace boardlst_view
