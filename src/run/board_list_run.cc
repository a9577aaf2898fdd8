// The run sequence; see board_list_run.h.
#include "run/board_list_run.h"

#include <new>
#include <ostream>

#include "config/configuration_reader.h"
#include "intake/answer_reader.h"
#include "output/finish.h"
#include "output/list_header.h"
#include "run/run_state.h"

namespace boardlst {
namespace {

constexpr std::string_view kBanner[] = {
    "BOARDLST v2.1 - BBS List Builder",
    "",
    "Builds BOARDLST.LST from the questionnaire answers of your callers' boards.",
    "Settings are read from BOARDLST.CFG in the current directory.",
    "",
    "",
    "",
    "",
    "",
};

// Every run writes a complete new list. When the old one cannot be removed, it is at least
// emptied where that is possible, so its lines never end up in front of the new ones; the run
// still reports the failed removal.
void removeOldList(RunState& run) {
  std::string name(kListFileName);
  Status status = run.fileSystem.remove(name);
  if (status.ok() || status.notFound())
    return;
  run.listFile.noteFailure("cannot remove", status);
  run.fileSystem.makeEmpty(name);
}

void showBanner(RunState& run) {
  Console& console = run.console;
  console.clearScreen();
  for (std::string_view line : kBanner)
    console.showLine(line);
  if (run.settings.sortState == SortState::collecting) {
    console.showLine("Sorting...");
    console.showLine("");
  }
  if (run.settings.textMode) {
    console.showLine("");
    console.showLine("Output is in TEXT");
  }
}

int reportListFailure(const RunState& run, std::ostream& errors) {
  if (run.listFile.failure().empty())
    return kRunSucceeded;
  errors << "boardlst: " << run.listFile.failure() << "\n";
  return kRunFailed;
}

int performRun(RunState& run, std::ostream& errors) {
  removeOldList(run);
  readConfiguration(run);
  if (!flagNamesFit(run.settings)) {
    run.console.clearScreen();
    run.console.showLine(
        "Your flag names are to long! Reduce them to 34 characters in total length.");
    run.closeAllFiles();
    reportListFailure(run, errors);
    return kRunFailed;
  }
  openListFile(run);
  showBanner(run);
  writeListHeader(run);
  run.console.showLine("Working... Creating output file called BOARDLST.LST");
  readAnswerFiles(run);
  finishRun(run);
  return reportListFailure(run, errors);
}

}  // namespace

int runBoardList(FileSystem& fileSystem, Console& console, std::ostream& errors) {
  RunState run(fileSystem, console);
  try {
    return performRun(run, errors);
  } catch (const std::bad_alloc&) {
    run.closeAllFiles();
    console.showLine("Out of Memory");
    return kRunFailed;
  }
}

}  // namespace boardlst
