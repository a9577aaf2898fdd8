// How a run is asked to behave beyond reading its files.
#pragma once

namespace boardlst {

class RunObserver;

struct RunOptions {
  // Told what the readers see (the warnings of a run, the checking report); none by default.
  RunObserver* observer = nullptr;
  // When the old list exists only under another case (BOARDLST.LST copied from DOS), replace
  // that one, keeping its name, so the host board goes on finding it.
  bool matchListCase = true;
};

}  // namespace boardlst
