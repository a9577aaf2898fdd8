// A list as a caller's 80-column ANSI terminal shows it: screens of character cells, each screen
// holding every line written to it, also those that scrolled off its top. All forms are written
// from this.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "pc_colour.h"

namespace boardlst_view {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
  unsigned char byte = ' ';  // code page 437
  bool written = false;      // false: a cell nothing was ever written to (shown as a blank)
  TextColour colour = kStartColour;
  bool operator==(const Cell&) const = default;
};

// One screen: from the start of the list, or from a screen clear, to the next clear or the end.
// A row holds its cells up to the last one written, so trailing blanks the list wrote are kept
// and cells it never reached are not.
class Screen {
 public:
  bool startsWithClear = false;  // the list cleared the screen to begin it
  bool lastRowOpen = false;      // the cursor stood inside the last row when the screen ended

  size_t rowCount() const { return rowEnds_.size(); }
  std::span<const Cell> row(size_t index) const;
  void addRow(std::span<const Cell> cells);

 private:
  std::vector<Cell> cells_;
  std::vector<size_t> rowEnds_;
};

// Where the list waits for a key: in row `row` of screen `screen`, before column `column`.
struct PausePoint {
  size_t screen = 0;
  size_t row = 0;
  size_t column = 0;
};

struct ScreenModel {
  std::vector<Screen> screens;     // the first one may be empty when the list begins with a clear
  std::vector<PausePoint> pauses;  // in the order of the list
};

struct ModelOptions {
  bool iceColours = false;  // blink is a bright background
};

// Reads a list file's bytes as the host board sends them to a caller:
// - display codes: "@" + two hexadecimal digits + "@" sets background and foreground,
//   "@CLS@" clears the screen, "@PAUSE@" waits for a key; any other "@" is text;
// - the escape sequences of ANSI art: SGR colours and attributes, 24-bit colours (ESC[...t),
//   cursor moves and positions, save and restore, erase in display and line, scrolling; ESC[2J
//   clears the screen like "@CLS@". Other or broken sequences, window title writes (ESC]...) and
//   key reassignments with their quoted text among them, are dropped whole;
// - the 80th character of a row moves the cursor to the next row at once, as on DOS terminals;
// - CR, LF (which also returns the carriage, as a list edited on Linux is meant), backspace, tab;
//   a Ctrl-Z ends the contents; every other byte is a code page 437 character.
ScreenModel buildScreenModel(std::string_view bytes, const ModelOptions& options = {});

}  // namespace boardlst_view
