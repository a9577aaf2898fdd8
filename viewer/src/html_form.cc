// The web page form of a list.
#include "html_form.h"

#include <cstdio>

#include "charset/cp437.h"

namespace boardlst_view {

using boardlst::cp437CodePoint;

namespace {

constexpr std::string_view kScreenStart = "<pre class=\"screen\">\n";
constexpr std::string_view kScreenEnd = "</pre>\n";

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
  char reference[16];
  std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(codePoint));
  out += reference;
}

std::string escapedText(std::string_view bytes) {
  std::string out;
  for (unsigned char byte : bytes) {
    appendEscaped(out, cp437CodePoint(byte));
  }
  return out;
}

// The title comes from a file name, which holds bytes of no known character set; they are taken
// as code page 437 like the list itself, so any bytes give a valid page.
std::string pageHead(std::string_view title) {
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
  for (int colour = 0; colour < 16; ++colour) {
    const std::string number = std::to_string(colour);
    head.append(".f").append(number).append(" { color: ").append(vgaColourHex(colour));
    head.append("; } .b").append(number).append(" { background-color: ");
    head.append(vgaColourHex(colour)).append("; }\n");
  }
  head +=
      "</style>\n"
      "</head>\n"
      "<body>\n";
  return head;
}

std::string spanStart(TextColour colour) {
  std::string classes;
  if (colour.foreground != kStartColour.foreground) {
    classes.append("f").append(std::to_string(colour.foreground));
  }
  if (colour.background != kStartColour.background) {
    if (!classes.empty())
      classes += ' ';
    classes.append("b").append(std::to_string(colour.background));
  }
  if (classes.empty())
    return classes;
  return std::string("<span class=\"").append(classes).append("\">");
}

}  // namespace

Status writeHtmlForm(const ListDocument& document, std::string_view title, OutputStream& out) {
  std::string page = pageHead(title);
  page += kScreenStart;
  bool screenHasText = false;
  for (const ListPiece& piece : document.pieces) {
    switch (piece.kind) {
      case PieceKind::kText: {
        const std::string start = spanStart(piece.colour);
        page += start;
        page += escapedText(piece.text);
        if (!start.empty())
          page += "</span>";
        screenHasText = true;
        break;
      }
      case PieceKind::kLineEnd:
        page += '\n';
        screenHasText = true;
        break;
      case PieceKind::kClearScreen:
        if (screenHasText) {
          page += kScreenEnd;
          page += kScreenStart;
          screenHasText = false;
        }
        break;
      case PieceKind::kPause: break;
    }
  }
  page += kScreenEnd;
  page +=
      "</body>\n"
      "</html>\n";
  return out.write(page);
}

}  // namespace boardlst_view
