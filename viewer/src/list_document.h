// A list file read into what the host board does with it: text in colours, line ends, screen
// clears and pauses. The three output forms are written from this.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc_colour.h"

namespace boardlst_view {

enum class PieceKind {
  kText,         // bytes of one line in one colour, code page 437
  kLineEnd,      // the line ends; the colour in force carries on to the next line
  kClearScreen,  // "@CLS@"
  kPause,        // "@PAUSE@": the host board waits for a key
};

struct ListPiece {
  PieceKind kind = PieceKind::kText;
  TextColour colour = kStartColour;  // kText only
  std::string text;                  // kText only; never holds a line end
  bool operator==(const ListPiece&) const = default;
};

struct ListDocument {
  std::vector<ListPiece> pieces;
};

// Reads a list file's bytes. Display codes: "@" + two hexadecimal digits + "@" sets background
// (first digit) and foreground (second); "@CLS@" and "@PAUSE@". Any other "@" is text. A line
// ends at CR LF, and also at a CR or an LF alone. A Ctrl-Z ends the file's contents.
ListDocument parseList(std::string_view bytes);

}  // namespace boardlst_view
