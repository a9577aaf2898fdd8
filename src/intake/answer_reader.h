// Reading the questionnaire answers. Each answer line starts with a nine-character tag such as
// "[Ref:009]"; the answer follows from column 11. A line that starts with "-" ends a record.
#pragma once

#include <string_view>

namespace boardlst {

struct RunState;

// Reads every node's answer file, from the configured one on, handing each finished board to the
// record step.
void readAnswerFiles(RunState& run);

}  // namespace boardlst
