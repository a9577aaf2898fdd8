// The program's few command-line options. Anything the program does not know is refused before
// any file is touched, so a mistyped option never replaces a list.
#pragma once

#include <iosfwd>

namespace boardlst {

inline constexpr int kUsageError = 2;

struct CommandLine {
  bool check = false;   // -c, --check: report what a run would read, change nothing
  bool quiet = false;   // -q, --quiet: no warnings; with --check, only the findings
  bool strict = false;  // --strict: any warning keeps the old list and gives exit status 1
};

// Handles the arguments into options. Returns -1 when the program should go ahead, otherwise
// the exit status (help and version shown, or a bad command line).
int handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors,
                      CommandLine& options);

}  // namespace boardlst
