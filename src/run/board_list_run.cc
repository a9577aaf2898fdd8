// The run sequence; see board_list_run.h.
#include "run/board_list_run.h"

#include <new>
#include <ostream>
#include <string>
#include <vector>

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
  const std::string& name = run.listFile.name();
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

// The old list copied from a DOS machine may be BOARDLST.LST: when no boardlst.lst exists and
// exactly one other-cased one does, that is the list the host board reads, so it is the one
// replaced, under its own name.
void chooseListName(RunState& run) {
  std::string name(kListFileName);
  std::vector<std::string> variants;
  if (!run.fileSystem.listCaseVariants(name, variants).ok() || variants.size() != 1)
    return;
  run.listFile.setName(variants.front());
}

int performRun(RunState& run, const RunOptions& options, std::ostream& errors) {
  if (options.matchListCase)
    chooseListName(run);
  removeOldList(run);
  readConfiguration(run);
  if (!flagNamesFit(run.settings)) {
    run.console.clearScreen();
    run.console.showLine(
        "Your flag names are to long! Reduce them to 34 characters in total length.");
    run.closeAllFiles();
    errors << "boardlst: " << kConfigurationFileName << " lines 11 to 14: the flag names are "
           << flagNamesLength(run.settings) << " characters together, more than "
           << kFlagNamesMaxLength << "; shorten them; no list was written\n";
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

int runBoardList(FileSystem& fileSystem, Console& console, std::ostream& errors,
                 const RunOptions& options) {
  RunState run(fileSystem, console);
  run.observer = options.observer;
  try {
    return performRun(run, options, errors);
  } catch (const std::bad_alloc&) {
    run.closeAllFiles();
    console.showLine("Out of Memory");
    return kRunFailed;
  }
}

}  // namespace boardlst
