// The SAUCE record art editors append to an art file: the title, the artist, and how the art is
// to be shown. It is no part of the picture.
#pragma once

#include <string>

namespace boardlst_view {

struct SauceRecord {
  bool found = false;
  bool iceColours = false;  // the art is drawn for iCE colours (blink is a bright background)
};

// Takes a SAUCE record off the end of bytes, with its comment block and the Ctrl-Z before them,
// so it can never be shown; bytes without one are left as they are.
SauceRecord takeSauceRecord(std::string& bytes);

}  // namespace boardlst_view
