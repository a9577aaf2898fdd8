// The terminal form of a list: UTF-8 text with SGR colour sequences.
#pragma once

#include "list_document.h"
#include "view_output.h"

namespace boardlst_view {

// Writes the document one line at a time. Every line that sets a colour ends with a reset, so an
// interrupted view never leaves the terminal coloured; the next line sets its colour again.
// With a pause key, "@PAUSE@" waits for it; without one, pauses are passed over.
FormEnd writeAnsiForm(const ListDocument& document, OutputStream& out, PauseKey* pauseKey,
                      Status& writeStatus);

}  // namespace boardlst_view
