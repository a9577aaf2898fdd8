// The export run; see export_run.h.
#include "export/export_run.h"

#include <new>
#include <ostream>

#include "config/configuration_reader.h"
#include "export/board_export.h"
#include "export/export_target.h"
#include "export/silent_console.h"
#include "intake/answer_reader.h"
#include "output/finish.h"
#include "run/board_list_run.h"
#include "run/run_state.h"

namespace boardlst {
namespace {

// What a failed export leaves: a file is only replaced when its export is complete, but what
// went to standard output stays there.
std::string whatIsLeft(const ExportRequest& request, bool started) {
  if (!request.outputName.empty())
    return request.outputName + " was left as it was";
  return started ? "the export on standard output is incomplete" : "no export was written";
}

int fail(std::ostream& errors, const ExportRequest& request, bool started, std::string_view why) {
  errors << "boardlst: " << why << "; " << whatIsLeft(request, started) << "\n";
  return kRunFailed;
}

int performExport(RunState& run, const ExportRequest& request, std::ostream& out,
                  std::ostream& errors, bool& started) {
  run.listFile.writeNowhere();  // an export leaves the list alone: nothing opened or created
  readConfiguration(run);
  if (!flagNamesFit(run.settings)) {
    run.closeAllFiles();
    return fail(errors, request, started,
                "the flag names on lines 11 to 14 of boardlst.cfg are longer than 34 characters "
                "together; shorten them");
  }
  std::unique_ptr<ExportTarget> target = request.outputName.empty()
                                             ? standardOutputTarget(out)
                                             : fileTarget(run.fileSystem, request.outputName);
  std::unique_ptr<BoardExport> format = makeBoardExport(request.format, run.settings, *target);
  run.boardObserver = format.get();
  started = true;
  format->begin();
  readAnswerFiles(run);
  writeCollectedBoards(run);
  run.closeAllFiles();
  format->end();
  if (!target->finish())
    return fail(errors, request, started, target->failure());
  return kRunSucceeded;
}

}  // namespace

int exportBoards(FileSystem& fileSystem, const ExportRequest& request, std::ostream& out,
                 std::ostream& errors) {
  SilentConsole console;
  RunState run(fileSystem, console);
  bool started = false;
  try {
    return performExport(run, request, out, errors, started);
  } catch (const std::bad_alloc&) {
    run.closeAllFiles();
    return fail(errors, request, started, "out of memory");
  }
}

}  // namespace boardlst
