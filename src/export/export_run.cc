// The export run; see export_run.h.
#include "export/export_run.h"

#include <new>
#include <ostream>

#include "base/silent_console.h"
#include "base/text.h"
#include "config/configuration_reader.h"
#include "export/board_export.h"
#include "export/export_target.h"
#include "run/board_list_run.h"
#include "run/board_steps.h"
#include "run/run_state.h"

namespace boardlst {
namespace {

// Writes one line, "boardlst: " followed by the reason and what is left, and returns kRunFailed so
// callers can return it directly.
int fail(std::ostream& errors, std::string_view why, std::string_view whatIsLeft) {
  errors << "boardlst: " << why << "; " << whatIsLeft << "\n";
  return kRunFailed;
}

int performExport(RunState& run, const ExportRequest& request, std::ostream& out,
                  std::ostream& errors, std::unique_ptr<ExportTarget>& target) {
  run.list.file.writeTo("");  // an export leaves the list alone: nothing opened or created
  run.settings = readConfiguration(run.fileSystem, run.configFile, run.observer);
  run.readFailure.note(run.configFile);
  // This is checked before any target exists, so this failure touches no output file.
  if (!flagNamesFit(run.settings)) {
    run.closeAllFiles();
    return fail(errors,
                "the flag names on lines 11 to 14 of " + std::string(kConfigurationFileName) +
                    " are longer than " +
                    decimalDigits(static_cast<std::int64_t>(kFlagNamesMaxLength)) +
                    " characters together; shorten them",
                "no export was written");
  }
  // The target is stored in the caller's pointer, so the out-of-memory handler in exportBoards can
  // still ask it what was left.
  target = request.outputName.empty() ? standardOutputTarget(out)
                                      : fileTarget(run.fileSystem, request.outputName, out, errors);
  std::unique_ptr<BoardExport> format = makeBoardExport(request.format, run.settings, *target);
  run.watchWith(format.get());
  // begin() runs before takeAndWriteBoards, so the format's opening text comes ahead of the first
  // board.
  format->begin();
  takeAndWriteBoards(run);
  run.closeAllFiles();
  format->end();
  // A read failure returns before finish(), so a file target never puts its partial file in place.
  if (!run.readFailure.text().empty())
    return fail(errors, run.readFailure.text(), target->whatIsLeft());
  // finish() is reached only when every file was read whole.
  if (!target->finish())
    return fail(errors, target->failure(), target->whatIsLeft());
  return kRunSucceeded;
}

}  // namespace

int exportBoards(FileSystem& fileSystem, const ExportRequest& request, std::ostream& out,
                 std::ostream& errors) {
  SilentConsole console;
  RunState run(fileSystem, console);
  run.keepCallerCodes = request.keepCallerCodes;
  std::unique_ptr<ExportTarget> target;
  try {
    return performExport(run, request, out, errors, target);
  } catch (const std::bad_alloc&) {
    run.closeAllFiles();
    return fail(errors, "out of memory", target ? target->whatIsLeft() : "no export was written");
  }
}

}  // namespace boardlst
