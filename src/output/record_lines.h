// One line per board, in the columns of the column header, behind alternating row colours, with
// the legend and column header repeated at the top of every page when the operator asks for it.
#pragma once

#include <string>

namespace boardlst {

struct BoardRecord;
struct RunState;

// The board's fields in their columns, cut to the list width of 77 characters.
std::string recordLine(const BoardRecord& board);

// The record step, by sort state:
// - unsorted: writes the board in row 1 with its info lines, then empties row 1 for the next one;
// - collecting for a sort: closes the row being filled, so the next board gets a fresh one;
// - emitting: sorts the collected rows and writes each with its info lines.
// While reading, a row that holds nothing is no board: the call then does nothing at all.
void writeBoardLine(RunState& run);

}  // namespace boardlst
