// How a run is asked to behave, from the command line.
#pragma once

namespace boardlst {

struct RunOptions {
  // How long a run waits for another one that is writing the list in the same directory.
  int lockWaitMilliseconds = 60'000;
};

}  // namespace boardlst
