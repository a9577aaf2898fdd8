// The run sequence; see board_list_run.h.
#include "run/board_list_run.h"

#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/file_replacement.h"
#include "base/run_observer.h"
#include "config/configuration_reader.h"
#include "output/finish.h"
#include "output/list_header.h"
#include "run/board_steps.h"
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

// Another run writing the list in the same directory is waited for, so the two never mix.
bool lockListDirectory(RunState& run, const RunOptions& options, std::unique_ptr<FileLock>& lock,
                       std::ostream& errors) {
  const std::string name(kListFileName);
  Status status = run.fileSystem.lockDirectory(name, 0, lock);
  if (status.code == Status::Code::busy) {
    errors << "boardlst: waiting for another boardlst run in this directory to finish\n";
    status = run.fileSystem.lockDirectory(name, options.lockWaitMilliseconds, lock);
  }
  if (status.code == Status::Code::busy) {
    FileFacts facts;
    bool hadList = run.fileSystem.inspect(name, facts).ok() && facts.exists;
    errors << "boardlst: another boardlst run in this directory did not finish within "
           << options.lockWaitMilliseconds / 1000 << " seconds; "
           << (hadList ? "the previous " + name + " was kept" : "no list was published") << "\n";
    return false;
  }
  if (!status.ok())
    errors << "boardlst: warning: cannot lock this directory against other runs (" << status.reason
           << "); go on without\n";
  return true;
}

// The new list is written beside the old one and replaces it whole only at the end.
void prepareList(RunState& run, FileReplacement& replacement, std::ostream& errors) {
  replacement.begin();
  if (!replacement.warning().empty())
    errors << "boardlst: warning: " << replacement.warning() << "\n";
  run.list.file.writeTo(replacement.writeName());
  run.list.file.setDurable(true);
}

void showBanner(RunState& run) {
  Console& console = run.console;
  console.clearScreen();
  for (std::string_view line : kBanner)
    console.showLine(line);
  if (run.settings.sorted) {
    console.showLine("Sorting...");
    console.showLine("");
  }
  if (run.settings.textMode) {
    console.showLine("");
    console.showLine("Output is in TEXT");
  }
}

// What happened to the previous list when the new one is not published.
std::string whatWasKept(const FileReplacement& replacement) {
  if (!replacement.looked())
    return "; " + replacement.name() + " was left as it was";
  if (replacement.inPlace())
    return "; the list written in place is incomplete";
  if (replacement.hadOldVersion())
    return "; the previous " + replacement.name() + " was kept";
  return "; no list was published";
}

// Puts the new list in place when every write of it succeeded, and the observer (--strict with
// a warning) does not object; otherwise the old one stays.
int publishList(RunState& run, FileReplacement& replacement, std::ostream& errors) {
  std::string failure = run.readFailure.text();
  if (failure.empty())
    failure = replacement.failure();
  if (failure.empty())
    failure = run.list.file.failure();
  if (failure.empty() && run.observer != nullptr)
    failure = run.observer->publishingRefusal();
  if (failure.empty() && replacement.commit())
    return kRunSucceeded;
  if (failure.empty())
    failure = replacement.failure();
  replacement.abandon();
  errors << "boardlst: " << failure << whatWasKept(replacement) << "\n";
  return kRunFailed;
}

int performRun(RunState& run, FileReplacement& replacement, std::ostream& errors) {
  run.settings = readConfiguration(run.fileSystem, run.configFile, run.observer);
  run.readFailure.note(run.configFile);
  // Without its configuration a run would publish a list of defaults and no boards over the
  // real one (cron starts a job in the home folder): nothing is shown and nothing is written.
  // (A file that is there but cannot be read is a read failure, said at the end.)
  if (!run.configFile.isOpen() && run.configFile.openStatus().notFound()) {
    errors << "boardlst: " << kConfigurationFileName
           << ": not found in the current directory, so no list was made"
           << whatWasKept(replacement) << "\n";
    run.closeAllFiles();
    return kRunFailed;
  }
  if (!flagNamesFit(run.settings)) {
    run.console.clearScreen();
    run.console.showLine(flagNamesTooLongLine());
    run.closeAllFiles();
    errors << "boardlst: " << kConfigurationFileName << " lines 11 to 14: the flag names are "
           << flagNamesLength(run.settings) << " characters together, more than "
           << kFlagNamesMaxLength << "; shorten them" << whatWasKept(replacement) << "\n";
    return kRunFailed;
  }
  prepareList(run, replacement, errors);
  openListFile(run.list);
  showBanner(run);
  writeListHeader(run.list);
  run.console.showLine("Working... Creating output file called BOARDLST.LST");
  takeAndWriteBoards(run);
  finishRun(run.list, run.adFile, run.readFailure, run.console);
  run.closeAllFiles();
  return publishList(run, replacement, errors);
}

// The old list copied from a DOS machine may be BOARDLST.LST: when no boardlst.lst exists and
// exactly one other-cased one does, that is the list the host board reads, so it is the one
// replaced, under its own name.
std::string listName(FileSystem& fileSystem) {
  std::string name(kListFileName);
  std::vector<std::string> variants;
  if (!fileSystem.listCaseVariants(name, variants).ok() || variants.size() != 1)
    return name;
  return variants.front();
}

}  // namespace

int runBoardList(FileSystem& fileSystem, Console& console, std::ostream& errors,
                 const RunOptions& options) {
  RunState run(fileSystem, console);
  run.watchWith(options.observer);
  run.list.addressLines = options.addressLines;
  run.keepCallerCodes = options.keepCallerCodes;
  std::unique_ptr<FileLock> lock;
  if (!lockListDirectory(run, options, lock, errors))
    return kRunFailed;
  FileReplacement replacement(fileSystem, listName(fileSystem));
  replacement.allowInPlace(options.inPlace, "or run with --in-place to write it where it is");
  try {
    return performRun(run, replacement, errors);
  } catch (const std::bad_alloc&) {
    run.closeAllFiles();
    replacement.abandon();
    console.showLine("Out of Memory");
    errors << "boardlst: out of memory" << whatWasKept(replacement) << "\n";
    return kRunFailed;
  }
}

}  // namespace boardlst
