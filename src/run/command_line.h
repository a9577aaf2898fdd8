// The program's few command-line options. The run itself takes no arguments; anything it does
// not know is refused before any file is touched, so a mistyped option never replaces a list.
#pragma once

#include <iosfwd>

namespace boardlst {

inline constexpr int kUsageError = 2;

// Handles the arguments. Returns -1 when the run should go ahead, otherwise the exit status.
int handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

}  // namespace boardlst
