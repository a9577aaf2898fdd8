// Visible texts; see visible_text.h.
#include "check/visible_text.h"

#include "base/text.h"

namespace boardlst {

std::string visible(std::string_view text) {
  std::string shown;
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    // The backslash is doubled first, so a literal \x41 in the file shows as \\x41 and cannot be
    // taken for an escaped byte.
    if (c == '\\')
      shown += "\\\\";
    else if (code >= 32 && code < 127)
      shown += c;
    else
      appendEscapedByte(shown, code);
  }
  return shown;
}

std::string quoted(std::string_view text) {
  std::string shown = "\"";
  // A double quote is printable, so visible keeps it; it is escaped here, e.g. a"b shows as
  // "a\"b".
  for (char c : visible(text)) {
    if (c == '"')
      shown += '\\';
    shown += c;
  }
  return shown + '"';
}

}  // namespace boardlst
