// The middle of a run, shared by the list and the export: the boards taken from the answer files
// and written, in the order the configuration asks for.
#pragma once

namespace boardlst {

struct RunState;

// In an unsorted run each board is written as soon as it is read. In a sorted one the boards are
// kept in the record table, ordered by the configured column, then written.
void takeAndWriteBoards(RunState& run);

}  // namespace boardlst
