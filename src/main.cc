// boardlst: builds a host board's list of BBSs from its callers' questionnaire answers.
#include <cstdio>
#include <iostream>
#include <new>

#include "check/check_report.h"
#include "check/warned_run.h"
#include "export/export_run.h"
#include "run/board_list_run.h"
#include "run/command_line.h"
#include "system/native_system.h"

int main(int argc, char** argv) {
  try {
    boardlst::prepareStandardStreams();
    using Action = boardlst::CommandLine::Action;
    // readCommandLine has already written help, version or the usage error; an exit action carries
    // the status to return.
    boardlst::CommandLine command = boardlst::readCommandLine(argc, argv, std::cout, std::cerr);
    if (command.action == Action::exit)
      return command.exitStatus;
    boardlst::NativeFileSystem fileSystem;
    if (command.action == Action::check) {
      // The check writes its report to standard output; its status is 0 without findings and 1
      // with findings.
      int status = boardlst::runCheck(fileSystem, std::cout, command.quiet, command.addresses,
                                      command.keepCallerCodes);
      // A report that did not reach its reader is no report: never a clean exit.
      if (!std::cout.flush()) {
        std::cerr << "boardlst: cannot write the report to standard output\n";
        return boardlst::kRunFailed;
      }
      return status;
    }
    if (command.action == Action::exportBoards) {
      // readCommandLine stores this flag on the command, not on the export request, so it is
      // copied over here.
      command.exportRequest.keepCallerCodes = command.keepCallerCodes;
      return boardlst::exportBoards(fileSystem, command.exportRequest, std::cout, std::cerr);
    }
    boardlst::NativeConsole console;
    // The list run is the only action that uses the console, so it is made only here.
    return boardlst::runWithWarnings(fileSystem, console, std::cerr,
                                     {.quiet = command.quiet,
                                      .strict = command.strict,
                                      .addressLines = command.addresses,
                                      .keepCallerCodes = command.keepCallerCodes,
                                      .inPlace = command.inPlace});
  } catch (const std::bad_alloc&) {
    // An allocation failure that no action handled ends here with kRunFailed, the same message the
    // list run shows on its console.
    std::fputs("Out of Memory\n", stdout);
    return boardlst::kRunFailed;
  }
}
