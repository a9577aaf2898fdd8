// The end of the list: the operator's advertisements (coded output only) and the closing block.
#pragma once

#include <string>
#include <string_view>

namespace boardlst {

class Console;
class ReadFailure;
class TextReader;
struct ListWriter;

// The credit line of the closing block: exactly the list width, ending in the program's version.
extern const std::string_view kCreditLine;

// The questionnaire callers fill out, from characters 7 and 8 of the answer file's name
// (ANSWER05.001 is questionnaire 5, ANSWER15.001 questionnaire 15).
std::string questionnaireNumber(std::string_view answerPath);

std::string invitationLine(std::string_view answerPath);

// "ad#1.bbs", "ad#2.bbs", ...
std::string advertisementFileName(int n);

// Writes the rest of the list after the boards and shows "Done!". adFile is the reader the run
// keeps for the advertisements; readFailure is told of one that could not be read whole.
void finishRun(ListWriter& list, TextReader& adFile, ReadFailure& readFailure, Console& console);

}  // namespace boardlst
