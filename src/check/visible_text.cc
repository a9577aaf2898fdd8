// Visible texts; see visible_text.h.
#include "check/visible_text.h"

namespace boardlst {

std::string visible(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    if (c == '\\') {
      shown += "\\\\";
    } else if (code >= 32 && code < 127) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[code >> 4];
      shown += kHex[code & 15];
    }
  }
  return shown;
}

std::string quoted(std::string_view text) {
  return '"' + visible(text) + '"';
}

}  // namespace boardlst
