// Reading the questionnaire answers. Each answer line starts with a nine-character tag such as
// "[Ref:009]"; the answer follows from column 11. A line that starts with "-" ends a record.
#pragma once

#include <string_view>

namespace boardlst {

struct RunState;

// Stores or acts on one answer line, for the board being collected.
void handleAnswerLine(RunState& run, std::string_view line);

// Reads every node's answer file, from the configured one on, handing each finished board to the
// record step.
void readAnswerFiles(RunState& run);

}  // namespace boardlst
