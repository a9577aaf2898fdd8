// One whole run of the program, from reading the configuration to "Done!" and publishing the
// new list in place of the old one.
#pragma once

#include <iosfwd>

#include "run/run_options.h"

namespace boardlst {

class Console;
class FileSystem;

// Exit statuses of a run.
inline constexpr int kRunSucceeded = 0;
// Flag names too long, out of memory, another run in the way, or the new list not published.
inline constexpr int kRunFailed = 1;

// Performs the run in the current directory. The new list is written to a temporary file and
// replaces boardlst.lst only when it was written completely; problems with it do not stop the
// run, and are reported on errors at the end with kRunFailed, the old list kept as it was.
int runBoardList(FileSystem& fileSystem, Console& console, std::ostream& errors,
                 const RunOptions& options = {});

}  // namespace boardlst
