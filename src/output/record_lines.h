// One line per board, in the columns of the column header, behind alternating row colours, with
// the legend and column header repeated at the top of every page when the operator asks for it.
#pragma once

#include <string>

namespace boardlst {

struct BoardView;
struct RunState;

// The board's fields in their columns, cut to the list width of 77 characters.
std::string recordLine(const BoardView& board);

// The record step, by sort state:
// - unsorted: writes the board being read with its info lines, then empties it for the next one;
// - collecting for a sort: stores the board being read as row recordIndex and moves on a row;
// - emitting: sorts the collected rows and writes each with its info lines.
// While reading, a board that holds nothing is no board: the call then does nothing at all.
void writeBoardLine(RunState& run);

}  // namespace boardlst
