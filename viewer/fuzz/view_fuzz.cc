// libFuzzer target: any bytes, read as a list file (display codes and the escape sequences of ANSI
// art) and written in all three forms, must give output that keeps the forms' promises: valid
// UTF-8, no raw control bytes from the list, a reset ending every coloured terminal line, an ASCII
// web page whose text cannot open a tag, rows of at most 80 cells, and output bounded by a small
// factor of the input's size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ansi_form.h"
#include "html_form.h"
#include "plain_form.h"
#include "screen_model.h"

namespace {

using namespace boardlst_view;

// Names the broken promise before the fuzzer saves the input.
#define require(condition)                                                  \
  do {                                                                      \
    if (!(condition)) {                                                     \
      std::fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__); \
      std::abort();                                                         \
    }                                                                       \
  } while (false)

bool validUtf8WithoutControls(std::string_view text, bool escapesAllowed) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || i + length > text.size())
      return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return false;
    }
    if (length == 1 && (c < 0x20 || c == 0x7F) && c != '\n' && !(escapesAllowed && c == 0x1B)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The top bit of the first byte chooses iCE colours, so both ways of showing blink are fed.
  const bool ice = size > 0 && (data[0] & 0x80) != 0;
  const ScreenModel document = buildScreenModel(bytes, ModelOptions{ice});
  const size_t bound = 32 * size + 4096;
  for (const Screen& screen : document.screens) {
    for (size_t row = 0; row < screen.rowCount(); ++row)
      require(screen.row(row).size() <= static_cast<size_t>(kScreenColumns));
  }

  StringOutput plain;
  Status status;
  require(writePlainForm(document, plain, nullptr, status) == FormEnd::kDone);
  require(validUtf8WithoutControls(plain.text(), false));
  require(plain.text().empty() || plain.text().back() == '\n');
  require(plain.text().size() <= bound);

  StringOutput ansi;
  require(writeAnsiForm(document, ansi, nullptr, status) == FormEnd::kDone);
  require(validUtf8WithoutControls(ansi.text(), true));
  require(ansi.text().size() <= bound);
  // Every line that sets a colour resets it before its end. The output ends with a line end, or
  // with a screen clear that nothing followed.
  std::string_view rest = ansi.text();
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    const size_t lastSet = line.rfind("\x1b[");
    require(lastSet == std::string_view::npos || line.substr(lastSet) == "\x1b[0m" ||
            line.substr(lastSet) == "\x1b[2J");
    require(end != std::string_view::npos || line.ends_with("\x1b[H\x1b[2J"));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }

  StringOutput html;
  require(writeHtmlForm(document, std::string_view(bytes).substr(0, 16), html).ok());
  const std::string& page = html.text();
  require(page.size() <= bound + 4096);  // and the page's head
  for (unsigned char c : page)
    require(c < 0x80);
  require(page.find("<script") == std::string::npos);
  // Outside the markup the viewer itself writes, no "<" can reach the page.
  size_t at = page.find("<pre class=\"screen\">");
  require(at != std::string::npos);
  while ((at = page.find('<', at + 1)) != std::string::npos) {
    const std::string_view tag = std::string_view(page).substr(at);
    require(tag.starts_with("<span class=\"") || tag.starts_with("<span style=\"color") ||
            tag.starts_with("<span style=\"background-color") || tag.starts_with("</span>") ||
            tag.starts_with("</pre>") || tag.starts_with("<pre class=\"screen\">") ||
            tag.starts_with("</body>") || tag.starts_with("</html>"));
  }
  return 0;
}
