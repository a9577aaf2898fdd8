// A normal run that also says, on standard error, when what it read almost certainly gives a
// list the operator did not mean (an LF-only boardlst.cfg, no answer file found, ...). The
// warnings never change the list, the screen or the exit status; with strict, any of them makes
// the run publish nothing and keep the old list.
#pragma once

#include <iosfwd>

namespace boardlst {

class Console;
class FileSystem;

struct WarningOptions {
  bool quiet = false;            // no warnings
  bool strict = false;           // a warning keeps the old list and gives exit status 1
  bool addressLines = false;     // --addresses: see RunOptions
  bool keepCallerCodes = false;  // answers keep callers' codes (see RunOptions)
  bool inPlace = false;          // see RunOptions::inPlace
};

int runWithWarnings(FileSystem& fileSystem, Console& console, std::ostream& errors,
                    const WarningOptions& options);

}  // namespace boardlst
