// The run with warnings; see warned_run.h.
#include "check/warned_run.h"

#include <ostream>
#include <string>

#include "check/findings.h"
#include "check/observations.h"
#include "run/board_list_run.h"

namespace boardlst {
namespace {

// What the run's readers saw, turned into warnings once the list is complete: printed then (or
// when the run ended before), and with strict, a reason to keep the old list.
class RunWarnings : public Observations {
 public:
  RunWarnings(const WarningOptions& options, std::ostream& errors)
      : Observations(kShownOfEachKind), options_(options), errors_(errors) {}

  std::string publishingRefusal() override {
    printOnce();
    if (!options_.strict || warningCount_ == 0)
      return {};
    return "--strict: " + std::to_string(warningCount_) +
           " warning(s), so the new list was not published";
  }

  // The first few findings of each kind, then for a kind with more, their count: a run over
  // thousands of boards with one slip each must not flood the log.
  void printOnce() {
    if (printed_)
      return;
    printed_ = true;
    // A run that ended before it read anything (it gave up waiting for another run) has
    // nothing to warn about.
    if (!configurationRead)
      return;
    finish();
    FindingList findings = findingsOf(*this, kShownOfEachKind);
    warningCount_ = findings.total();
    if (options_.quiet)
      return;
    for (const Finding& finding : findings.kept())
      errors_ << "boardlst: " << warningLine(finding) << "\n";
    for (const FindingKindRow& row : kFindingKinds) {
      std::uint64_t count = findings.countOf(row.kind);
      if (count > kShownOfEachKind)
        errors_ << "boardlst: warning: " << count - kShownOfEachKind << " more of: " << row.words
                << " (boardlst --check lists every one)\n";
    }
  }

 private:
  static constexpr std::size_t kShownOfEachKind = 3;

  const WarningOptions& options_;
  std::ostream& errors_;
  bool printed_ = false;
  std::uint64_t warningCount_ = 0;
};

}  // namespace

int runWithWarnings(FileSystem& fileSystem, Console& console, std::ostream& errors,
                    const WarningOptions& options) {
  RunWarnings warnings(options, errors);
  warnings.nameRules = fileSystem.nameRules();
  warnings.addressLines = options.addressLines;
  warnings.lookIn(fileSystem);
  RunOptions runOptions;
  runOptions.observer = &warnings;
  runOptions.addressLines = options.addressLines;
  runOptions.keepCallerCodes = options.keepCallerCodes;
  runOptions.inPlace = options.inPlace;
  int status = runBoardList(fileSystem, console, errors, runOptions);
  warnings.printOnce();
  return status;
}

}  // namespace boardlst
