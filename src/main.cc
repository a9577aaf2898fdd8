// boardlst: builds a host board's list of BBSs from its callers' questionnaire answers.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <new>

#include "check/check_report.h"
#include "check/warned_run.h"
#include "run/board_list_run.h"
#include "run/command_line.h"
#include "run/posix_file_system.h"
#include "run/terminal_console.h"

int main(int argc, char** argv) {
  try {
    boardlst::CommandLine options;
    int status = boardlst::handleCommandLine(argc, argv, std::cout, std::cerr, options);
    if (status >= 0)
      return status;
    boardlst::PosixFileSystem fileSystem;
    if (options.check)
      return boardlst::runCheck(fileSystem, std::cout, options.quiet);
    boardlst::TerminalConsole console(stdout, ::isatty(STDOUT_FILENO) == 1);
    return boardlst::runWithWarnings(fileSystem, console, std::cerr,
                                     {.quiet = options.quiet, .strict = options.strict});
  } catch (const std::bad_alloc&) {
    std::fputs("Out of Memory\n", stdout);
    return boardlst::kRunFailed;
  }
}
