// How a run is asked to behave, from the command line and from the rooms that run it.
#pragma once

namespace boardlst {

class RunObserver;

struct RunOptions {
  // How long a run waits for another one that is writing the list in the same directory.
  int lockWaitMilliseconds = 60'000;
  // Told what the readers see (the warnings of a run, the checking report); none by default.
  RunObserver* observer = nullptr;
  // --addresses: an internet address too long for the phone column gets a line of its own.
  bool addressLines = false;
  // Store callers' answers byte for byte, display codes and escape sequences included, for hosts
  // that let callers colour their entries (--keep-caller-codes).
  bool keepCallerCodes = false;
  // --in-place: a directory that takes no new file gets the list written in place, at the risk
  // of a caller seeing it unfinished and of a failed run leaving it cut short.
  bool inPlace = false;
};

}  // namespace boardlst
