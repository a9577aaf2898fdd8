// Reading the questionnaire answers. Each answer line starts with a nine-character tag such as
// "[Ref:009]"; the answer follows from column 11. A line that starts with "-" ends a record.
#pragma once

#include <string_view>

namespace boardlst {

class BoardSink;
class Console;
class FileSystem;
class ReadFailure;
class RecordTable;
class RunObserver;
class TextReader;
struct Settings;

// What reading the answers needs from the run.
struct AnswerIntake {
  FileSystem& fileSystem;
  Console& console;  // shows the node line of each node after the first
  RunObserver* observer;
  const Settings& settings;
  // Answers are stored with callers' codes in them (--keep-caller-codes), not cleaned.
  bool keepCallerCodes;
  TextReader& answerFile;    // the reader the run keeps for the node file being read
  ReadFailure& readFailure;  // told of each answer file that could not be read whole
  RecordTable& records;      // holds the board being read
};

// Reads every node's answer file, from the configured one on, handing each finished board to
// sink.
void readAnswerFiles(const AnswerIntake& intake, BoardSink& sink);

}  // namespace boardlst
