// Reading display codes and line ends of a list file.
#include "list_document.h"

#include <gtest/gtest.h>

namespace boardlst_view {
namespace {

// A document in short: "[fg/bg:text]" for text (colours in hex), "|" for a line end, "{CLS}",
// "{PAUSE}".
std::string describe(const ListDocument& document) {
  std::string out;
  const char* kHex = "0123456789ABCDEF";
  // Pieces are written in order, so two text pieces of the same colour would show as two brackets;
  // the "same colour twice" case relies on this to prove they are merged.
  for (const ListPiece& piece : document.pieces) {
    switch (piece.kind) {
      case PieceKind::kText:
        out += std::string("[") + kHex[piece.colour.foreground] + "/" +
               kHex[piece.colour.background] + ":" + piece.text + "]";
        break;
      case PieceKind::kLineEnd: out += "|"; break;
      case PieceKind::kClearScreen: out += "{CLS}"; break;
      case PieceKind::kPause: out += "{PAUSE}"; break;
    }
  }
  return out;
}

// A parse check: what names the case in failure messages, bytes is the raw list and expected is
// its describe form.
struct ParseCase {
  const char* what;
  std::string bytes;
  std::string expected;
};

TEST(ListDocumentTest, ReadsCodesAndLineEnds) {
  // A colour code is exactly two hex digits between marks, background first, so "@1E@" gives
  // [E/1:…]; anything else stays text, and in "@@0C@x" the first '@' is text of its own because a
  // valid code follows it. In "a\r\nb\rc\nd\n\re" the LF after d and the CR after it are two line
  // ends, hence "||"; Ctrl-Z drops everything after it, "b\r\n" too.
  const ParseCase cases[] = {
      {"text before any code is light grey on black", "Board", "[7/0:Board]"},
      {"first digit is the background, second the foreground", "@1E@x", "[E/1:x]"},
      {"hex digits in either case", "@1e@x@Ab@y", "[E/1:x][B/A:y]"},
      {"the colour carries over line ends", "@0C@a\r\nb", "[C/0:a]|[C/0:b]"},
      {"a code as the main program writes it, rule colour then rule",
       "@CLS@@0F@==", "{CLS}[F/0:==]"},
      {"info line: label in 07, text in the info colour", "@07@ Info -@0A@QWK",
       "[7/0: Info -][A/0:QWK]"},
      {"the colour code of an empty colour line is text", "@0@x", "[7/0:@0@x]"},
      {"three digits are no colour code", "@000@x", "[7/0:@000@x]"},
      {"a letter past F is no digit", "@0G@", "[7/0:@0G@]"},
      {"CLS and PAUSE only in capitals", "@cls@@Pause@", "[7/0:@cls@@Pause@]"},
      {"an unclosed code is text", "@PAUSE", "[7/0:@PAUSE]"},
      {"a lone mark before a code", "@@0C@x", "[7/0:@][C/0:x]"},
      {"an e-mail-like name stays whole", "Mail@Home", "[7/0:Mail@Home]"},
      {"a code is not split by a line end", "@0\r\nC@", "[7/0:@0]|[7/0:C@]"},
      {"pause on its own line", "@PAUSE@\r\n", "{PAUSE}|"},
      {"CR LF, a lone CR and a lone LF each end one line", "a\r\nb\rc\nd\n\re",
       "[7/0:a]|[7/0:b]|[7/0:c]|[7/0:d]||[7/0:e]"},
      {"an empty line", "\r\n\r\n", "||"},
      {"Ctrl-Z ends the contents", std::string("a\r\n\x1A", 4) + "b\r\n", "[7/0:a]|"},
      {"byte 0 is kept for the character table", std::string("a\0b", 3),
       std::string("[7/0:a\0b]", 9)},
      {"the same colour twice makes one piece", "@0E@a@0E@b", "[E/0:ab]"},
      {"a code at the very end", "a@0E@", "[7/0:a]"},
      {"empty file", "", ""},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(describe(parseList(c.bytes)), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace boardlst_view
