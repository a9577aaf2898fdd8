// boardlst --check: reads boardlst.cfg, the answer files and the advertisement files exactly as a
// run would (it is the run, on a file system that writes nothing), and tells the operator what
// was read, line by line and file by file, then the findings.
#pragma once

#include <iosfwd>
#include <string>

#include "check/counted_list_file.h"
#include "check/observations.h"

namespace boardlst {

class FileSystem;

inline constexpr int kCheckClean = 0;
inline constexpr int kCheckFindings = 1;

// What a dry run saw and would have written.
struct DryRun {
  // The findings about boards: up to keptOfEachKind of each kind kept, or each given to sink.
  explicit DryRun(std::size_t keptOfEachKind, FindingSink sink = nullptr)
      : seen(keptOfEachKind, std::move(sink)) {}
  bool keepCallerCodes = false;  // read the answers as a run with --keep-caller-codes would
  Observations seen;
  bool addressLines = false;  // the run is one with --addresses
  int exitStatus = 0;
  std::string listName;  // the list the run would replace
  CountedList list;      // its size and lines
};

// Performs the run without touching any file.
void runDry(FileSystem& fileSystem, DryRun& dry);

// Prints the report (with quiet, only the findings) and returns kCheckClean or kCheckFindings.
// addressLines: report on the list a run with --addresses would write; keepCallerCodes: read the
// answers as a run with --keep-caller-codes would.
int runCheck(FileSystem& fileSystem, std::ostream& out, bool quiet, bool addressLines = false,
             bool keepCallerCodes = false);

}  // namespace boardlst
