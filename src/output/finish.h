// The end of the list: the sorted boards when a sort was asked for, the operator's
// advertisements (coded output only) and the closing block.
#pragma once

#include <string>
#include <string_view>

namespace boardlst {

struct RunState;

// The credit line of the closing block: exactly the list width, ending in the program's version.
extern const std::string_view kCreditLine;

// The questionnaire callers fill out, from characters 7 and 8 of the answer file's name
// (ANSWER05.001 is questionnaire 5, ANSWER15.001 questionnaire 15).
std::string questionnaireNumber(std::string_view answerPath);

std::string invitationLine(std::string_view answerPath);

// "ad#1.bbs", "ad#2.bbs", ...
std::string advertisementFileName(int n);

// When the run sorts: sorts the collected boards and writes them. Otherwise every board is
// written already, and this does nothing.
void writeCollectedBoards(RunState& run);

// Writes the rest of the list, shows "Done!" and closes all files.
void finishRun(RunState& run);

}  // namespace boardlst
