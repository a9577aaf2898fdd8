// The web page form of a list.
#include "html_form.h"

#include <cstdio>

#include "common/cp437.h"

namespace boardlst_view {

using boardlst::cp437CodePoint;

namespace {

// Each screen of the model goes in its own pre block. writeHtmlForm closes one block and opens the
// next when a screen clear follows text.
constexpr std::string_view kScreenStart = "<pre class=\"screen\">\n";
constexpr std::string_view kScreenEnd = "</pre>\n";

// The five characters HTML treats specially become entities, and other ASCII goes out unchanged.
// Anything from 0x80 up becomes a hexadecimal character reference: U+2500, for example, is written
// as "&#x2500;".
void appendEscaped(std::string& out, char32_t codePoint) {
  switch (codePoint) {
    case '&': out += "&amp;"; return;
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '"': out += "&quot;"; return;
    case '\'': out += "&#39;"; return;
  }
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
    return;
  }
  // The longest reference is "&#x", eight hex digits and ";", which is 12 characters plus the
  // terminator, so 16 bytes is enough.
  char reference[16];
  std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(codePoint));
  out += reference;
}

// Each byte is decoded as code page 437 before escaping, so bytes of any value give valid markup;
// pageHead uses this for the title.
std::string escapedText(std::string_view bytes) {
  std::string out;
  for (unsigned char byte : bytes) {
    appendEscaped(out, cp437CodePoint(byte));
  }
  return out;
}

// The stop rule uses the sibling combinator, so "#still:checked ~ .screen" only matches screens
// that come after the checkbox. The reduced-motion query stops the animation without the box being
// ticked.
std::string_view blinkStyle() {
  return ".blink { animation: blink 1s step-end infinite; }\n"
         "@keyframes blink { 50% { color: transparent; } }\n"
         "#still:checked ~ .screen .blink { animation: none; }\n"
         "@media (prefers-reduced-motion: reduce) { .blink { animation: none; } }\n"
         ".still { display: block; width: 80ch; margin: 0 auto 8px; color: #AAAAAA;\n"
         "  font: 14px sans-serif; }\n";
}

// The title comes from a file name, which holds bytes of no known character set; they are taken
// as code page 437 like the list itself, so any bytes give a valid page.
std::string pageHead(std::string_view title, bool blink) {
  std::string head =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      escapedText(title) +
      "</title>\n"
      "<style>\n"
      "html { background: #1c1c1c; }\n"
      "body { margin: 0; padding: 16px 0; }\n"
      ".screen { box-sizing: content-box; width: 80ch; margin: 0 auto 16px; padding: 8px;\n"
      "  background: #000000; color: #AAAAAA;\n"
      "  font: 16px/20px \"DejaVu Sans Mono\", \"Liberation Mono\", \"Courier New\", monospace;\n"
      "  white-space: break-spaces; line-break: anywhere; overflow-wrap: anywhere; }\n";
  // There are classes f0 to f15 and b0 to b15 for the sixteen PC colour numbers. Both .f1 and .b1,
  // for example, take vgaColourHex(1); spanStart refers to them by number.
  for (int colour = 0; colour < 16; ++colour) {
    const std::string number = std::to_string(colour);
    head.append(".f").append(number).append(" { color: ").append(vgaColourHex(colour));
    head.append("; } .b").append(number).append(" { background-color: ");
    head.append(vgaColourHex(colour)).append("; }\n");
  }
  if (blink)
    head += blinkStyle();
  head +=
      "</style>\n"
      "</head>\n"
      "<body>\n";
  return head;
}

// The box that stops the blinking stands before the screens, so the style can reach them.
constexpr std::string_view kStillBox =
    "<input type=\"checkbox\" id=\"still\"><label class=\"still\" for=\"still\">"
    "Stop blinking</label>\n";

// Stops at the first blinking cell. If it finds none, the blink style and the stop box are both
// left out of the page.
bool anyBlink(const ScreenModel& model) {
  for (const Screen& screen : model.screens) {
    for (size_t r = 0; r < screen.rowCount(); ++r) {
      for (const Cell& cell : screen.row(r)) {
        if (cell.colour.blink)
          return true;
      }
    }
  }
  return false;
}

// No class is written for a side that matches kStartColour, because .screen already draws light
// grey on black. For example, foreground 14 on background 0 with blink gives "<span class=\"f14
// blink\">". An empty result means no span at all.
std::string spanStart(TextColour colour) {
  std::string classes;
  auto add = [&classes](std::string_view name) {
    if (!classes.empty())
      classes += ' ';
    classes += name;
  };
  if (colour.foregroundRgb == kNoRgb && colour.foreground != kStartColour.foreground)
    add("f" + std::to_string(colour.foreground));
  if (colour.backgroundRgb == kNoRgb && colour.background != kStartColour.background)
    add("b" + std::to_string(colour.background));
  if (colour.blink)
    add("blink");
  // 24-bit colours are the art's own, one of millions: each is written where it is used.
  std::string style;
  char value[16];
  // A side with a 24-bit colour gets no class; "%06X" pads it to six digits, so 0x00FF00 is
  // written as "#00FF00".
  if (colour.foregroundRgb != kNoRgb) {
    std::snprintf(value, sizeof value, "%06X", static_cast<unsigned>(colour.foregroundRgb));
    style.append("color: #").append(value).append(";");
  }
  if (colour.backgroundRgb != kNoRgb) {
    std::snprintf(value, sizeof value, "%06X", static_cast<unsigned>(colour.backgroundRgb));
    style.append(style.empty() ? "" : " ").append("background-color: #").append(value);
    style.append(";");
  }
  if (classes.empty() && style.empty())
    return classes;
  std::string start = "<span";
  if (!classes.empty())
    start.append(" class=\"").append(classes).append("\"");
  if (!style.empty())
    start.append(" style=\"").append(style).append("\"");
  return start + ">";
}

// Runs of cells with equal colour share one span: cells coloured A, A, B give a span with two
// characters and then a span with one. The inner loop always takes at least the cell that started
// the run, so the outer loop moves forward on every pass.
void appendRow(std::string& page, std::span<const Cell> cells) {
  size_t at = 0;
  while (at < cells.size()) {
    const TextColour colour = cells[at].colour;
    const std::string start = spanStart(colour);
    page += start;
    for (; at < cells.size() && cells[at].colour == colour; ++at)
      appendEscaped(page, cp437CodePoint(cells[at].byte));
    if (!start.empty())
      page += "</span>";
  }
}

}  // namespace

// The whole page is built in memory and handed to out in a single write. The returned status is
// whatever that write reports.
Status writeHtmlForm(const ScreenModel& model, std::string_view title, OutputStream& out) {
  const bool blink = anyBlink(model);
  std::string page = pageHead(title, blink);
  if (blink)
    page += kStillBox;
  page += kScreenStart;
  // A clear opens a new block only when the current block already holds a row. This means a clear
  // at the very start, or two clears in a row, never makes an empty screen box.
  bool screenHasText = false;
  for (size_t s = 0; s < model.screens.size(); ++s) {
    const Screen& screen = model.screens[s];
    if (screen.startsWithClear && screenHasText) {
      page += kScreenEnd;
      page += kScreenStart;
      screenHasText = false;
    }
    for (size_t r = 0; r < screen.rowCount(); ++r) {
      appendRow(page, screen.row(r));
      // The final row of a screen whose clear left the cursor inside it gets no line end.
      if (!(screen.lastRowOpen && r + 1 == screen.rowCount()))
        page += '\n';
      screenHasText = true;
    }
  }
  page += kScreenEnd;
  page +=
      "</body>\n"
      "</html>\n";
  return out.write(page);
}

}  // namespace boardlst_view
