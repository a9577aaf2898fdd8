// One whole run of the program, from removing the old list to "Done!".
#pragma once

#include <iosfwd>

#include "run/run_options.h"

namespace boardlst {

class Console;
class FileSystem;

// Exit statuses of a run.
inline constexpr int kRunSucceeded = 0;
inline constexpr int kRunFailed = 1;  // flag names too long, out of memory, or the list incomplete

// Performs the run in the current directory. Problems with the list file do not stop the run,
// which writes what it can; they are reported on errors at the end and give kRunFailed.
int runBoardList(FileSystem& fileSystem, Console& console, std::ostream& errors,
                 const RunOptions& options = {});

}  // namespace boardlst
