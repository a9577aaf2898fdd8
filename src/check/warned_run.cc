// The run with warnings; see warned_run.h.
#include "check/warned_run.h"

#include <ostream>
#include <vector>

#include "check/check_report.h"
#include "check/findings.h"
#include "check/observations.h"
#include "run/board_list_run.h"

namespace boardlst {
namespace {

std::vector<Finding> runWarnings(const Observations& seen) {
  std::vector<Finding> warnings;
  for (Finding& finding : findingsOf(seen)) {
    if (finding.warnsInRun)
      warnings.push_back(std::move(finding));
  }
  return warnings;
}

void printWarnings(const std::vector<Finding>& warnings, std::ostream& errors) {
  for (const Finding& warning : warnings)
    errors << "boardlst: " << warningLine(warning) << "\n";
}

}  // namespace

int runWithWarnings(FileSystem& fileSystem, Console& console, std::ostream& errors,
                    const WarningOptions& options) {
  if (options.strict) {
    // Everything is read once without touching a file; only a clean reading is published.
    DryRun dry(false);
    runDry(fileSystem, dry);
    std::vector<Finding> warnings = runWarnings(dry.seen);
    if (!warnings.empty()) {
      if (!options.quiet)
        printWarnings(warnings, errors);
      errors << "boardlst: --strict: " << warnings.size()
             << " warning(s), so no list was written; the previous list was kept\n";
      return kRunFailed;
    }
  }
  Observations seen(false);
  RunOptions runOptions;
  runOptions.observer = &seen;
  int status = runBoardList(fileSystem, console, errors, runOptions);
  seen.finish();
  if (!options.quiet)
    printWarnings(runWarnings(seen), errors);
  return status;
}

}  // namespace boardlst
