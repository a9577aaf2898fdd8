// The web page form of a list: one standalone HTML5 page showing the list on an 80-column screen.
#pragma once

#include <string>
#include <string_view>

#include "screen_model.h"
#include "view_output.h"

namespace boardlst_view {

// Writes the page. It needs no script and no outside resource; every character of the list is
// escaped, and characters outside ASCII are written as character references, so the page shows
// right whatever character set a web server announces for it. A screen clear after text starts a
// new screen. Blinking text blinks by a CSS animation, which a box on the page (and the reader's
// wish for reduced motion) stops. title is shown in the browser's tab; it is escaped too.
Status writeHtmlForm(const ScreenModel& model, std::string_view title, OutputStream& out);

}  // namespace boardlst_view
