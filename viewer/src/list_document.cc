// Reading a list file's display codes and line ends.
#include "list_document.h"

namespace boardlst_view {
namespace {

// Bytes after a Ctrl-Z are never read.
constexpr unsigned char kCr = 13;
constexpr unsigned char kLf = 10;
constexpr unsigned char kCtrlZ = 26;
constexpr char kCodeMark = '@';
constexpr std::string_view kClearCode = "@CLS@";
constexpr std::string_view kPauseCode = "@PAUSE@";

// A result of -1 means the character is not a hexadecimal digit, and readColourCode then treats
// the "@" as plain text.
int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// The colour code at the start of rest ("@1E@"), if there is one.
bool readColourCode(std::string_view rest, TextColour& colour) {
  // The caller has already checked that rest[0] is "@". For example, "@1E@" gives background 1 and
  // foreground 14, with blink and 24-bit colours reset to their defaults. When there is no valid
  // code, colour is left unchanged.
  if (rest.size() < 4 || rest[3] != kCodeMark)
    return false;
  int background = hexValue(rest[1]);
  int foreground = hexValue(rest[2]);
  if (background < 0 || foreground < 0)
    return false;
  colour = TextColour{foreground, background};
  return true;
}

// Consecutive bytes of the same colour are merged into one kText piece. A line end, clear or pause
// piece between them means the next byte starts a new text piece.
class DocumentBuilder {
 public:
  void addByte(char byte, TextColour colour) {
    if (document_.pieces.empty() || document_.pieces.back().kind != PieceKind::kText ||
        document_.pieces.back().colour != colour) {
      document_.pieces.push_back(ListPiece{PieceKind::kText, colour, {}});
    }
    document_.pieces.back().text.push_back(byte);
  }
  void add(PieceKind kind) { document_.pieces.push_back(ListPiece{kind, kStartColour, {}}); }
  ListDocument take() { return std::move(document_); }

 private:
  ListDocument document_;
};

}  // namespace

ListDocument parseList(std::string_view bytes) {
  DocumentBuilder builder;
  TextColour colour = kStartColour;
  size_t at = 0;
  while (at < bytes.size()) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    const std::string_view rest = bytes.substr(at);
    if (byte == kCtrlZ)
      break;
    if (byte == kCr || byte == kLf) {
      builder.add(PieceKind::kLineEnd);
      // CR LF counts as one line end, while a lone CR or a lone LF each count as one. So LF CR
      // counts as two.
      at += (byte == kCr && rest.size() > 1 && static_cast<unsigned char>(rest[1]) == kLf) ? 2 : 1;
    } else if (byte == kCodeMark && readColourCode(rest, colour)) {
      at += 4;
    } else if (rest.starts_with(kClearCode)) {
      builder.add(PieceKind::kClearScreen);
      at += kClearCode.size();
    } else if (rest.starts_with(kPauseCode)) {
      builder.add(PieceKind::kPause);
      at += kPauseCode.size();
    } else {
      builder.addByte(bytes[at], colour);
      ++at;
    }
  }
  return builder.take();
}

}  // namespace boardlst_view
