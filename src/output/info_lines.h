// A board's description lines, written under its record line.
#pragma once

#include <string>
#include <string_view>

namespace boardlst {

struct BoardView;
struct ListWriter;
struct Settings;

// The text of a board's info line k (1 to 4) as the list shows it, without its label.
std::string_view infoText(const BoardView& board, int k);

// Info line k (1 to 4) of a board: the label " Info -" on the first line, seven blanks on the
// others, so all texts start in one column; in coded output the label is light grey and the text
// in the configured info colour.
std::string infoLine(const Settings& settings, const BoardView& board, int k);

// Writes lines 1 to infoLineCount of the board, empty ones included.
void appendInfoBlock(ListWriter& list, const BoardView& board);

// The board's phone answer when it is an internet address that the phone column cuts, without
// the blanks around it; empty for any other board.
std::string addressBeyondColumn(const BoardView& board);

// With --addresses: addressBeyondColumn(board), when there is one, on a line laid out and
// coloured as an info line, with the label " Addr -".
void appendAddressLine(ListWriter& list, const BoardView& board);

}  // namespace boardlst
