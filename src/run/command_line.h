// The program's few command-line options. A run takes none but --quiet, --strict and
// --keep-caller-codes; --check reports what a run would read and --export hands the boards out
// as data. Anything the program
// does not know is refused before any file is touched, so a mistyped option never replaces a
// list.
#pragma once

#include <iosfwd>

#include "run/export_request.h"

namespace boardlst {

inline constexpr int kUsageError = 2;

struct CommandLine {
  enum class Action { run, check, exportBoards, exit };
  Action action = Action::run;
  int exitStatus = 0;   // for exit: help and version shown (0), or a usage error (2)
  bool quiet = false;   // -q, --quiet: no warnings; with --check, only the findings
  bool strict = false;  // --strict: any warning keeps the old list and gives exit status 1
  // --addresses: whole internet addresses under their record lines, in a run or a check.
  bool addresses = false;
  // --keep-caller-codes: answers keep callers' display codes and escape sequences, for the
  // run, the check and the export alike.
  bool keepCallerCodes = false;
  bool inPlace = false;  // --in-place: a directory that takes no new file gets the list in place
  ExportRequest exportRequest;
};

// Reads the arguments; shows help, the version or a usage error itself.
CommandLine readCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& errors);

}  // namespace boardlst
