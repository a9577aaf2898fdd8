// UTF-8 in code page 437 text; see foreign_text.h.
#include "check/foreign_text.h"

#include "common/cp437.h"

namespace boardlst {

// Reports whether text holds at least one well-formed UTF-8 sequence of two or more bytes; it
// checks only the lead byte's range and the form of the bytes after it.
bool holdsUtf8(std::string_view text) {
  for (std::size_t n = 0; n < text.size(); ++n) {
    auto lead = static_cast<unsigned char>(text[n]);
    // The lead byte sets how many continuation bytes follow: C2 to DF one, E0 to EF two, F0 to F4
    // three; ASCII, lone continuation bytes and C0, C1, F5 to FF start nothing.
    std::size_t follow = lead >= 0xC2 && lead <= 0xDF   ? 1
                         : lead >= 0xE0 && lead <= 0xEF ? 2
                         : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                        : 0;
    if (follow == 0)
      continue;
    bool whole = true;
    // Each following byte must lie inside text and have the form 10xxxxxx, so "\xC3\xA9" counts,
    // but a lead byte at the very end does not.
    for (std::size_t k = 1; k <= follow && whole; ++k) {
      if (n + k >= text.size())
        whole = false;
      else
        whole = (static_cast<unsigned char>(text[n + k]) & 0xC0) == 0x80;
    }
    if (whole)
      return true;
  }
  return false;
}

std::string asCallersSeeIt(std::string_view text) {
  std::string shown = "\"";
  appendCp437AsUtf8(shown, text);
  return shown + "\"";
}

}  // namespace boardlst
