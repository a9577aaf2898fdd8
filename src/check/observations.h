// What the readers of one run saw, kept for the checking report and the warnings: the
// configuration lines as read, every node's answer file, the boards taken. Filled through the
// run's observer calls, so it always tells what the run itself did, never what a second reading
// guessed.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "address/board_address.h"
#include "base/dos_names.h"
#include "base/file_system.h"
#include "base/run_observer.h"
#include "base/text_reader.h"
#include "check/board_findings.h"
#include "config/configuration_reader.h"
#include "config/settings.h"
#include "intake/record_table.h"

namespace boardlst {

// How a file named by the run was found.
struct FileSeen {
  std::string name;  // the name the run formed or was given
  NameMatch match;   // how it was looked for
  bool opened = false;
  std::string failure;  // why it could not be opened or read, when it exists but failed
  std::uint64_t bytes = 0;
  std::uint64_t lines = 0;
  TextReader::LineEnds lineEnds;
  bool lfLineEnds = false;         // read with LF line ends: no CR in its text (see TextReader)
  bool byteOrderMark = false;      // it starts with a UTF-8 byte order mark
  bool endedByTextEnd = false;     // a Ctrl-Z ended its text before its physical end
  std::uint64_t realBytes = 0;     // its size, when a Ctrl-Z ended its text early
  std::uint64_t tagsAfterEnd = 0;  // answer lines after that Ctrl-Z, which are not read
  bool changedWhileRead = false;   // its size at the end of the reading was not its size before
  std::uint64_t sizeAtEnd = 0;
  bool lastBoardLeft = false;  // it grew, and its last board (not yet ended) was left
};

struct AnswerFileSeen {
  int node = 0;
  FileSeen file;             // file.name is empty when line 2 is, or the node number forms no name
  bool beyondNames = false;  // a node from 1000 on: three digits cannot name its file
  int boards = 0;
  int namelessPassedOver = 0;
  int answersCut = 0;            // answers of its boards longer than their fields
  int answersCleaned = 0;        // answers that held callers' codes, taken out
  std::string firstCodeRemoved;  // the first of them, as it stood
};

// The kinds of the boards' phone answers.
struct PhoneAnswersSeen {
  int dialUp = 0;
  int internet = 0;
  int unknown = 0;  // typed, but neither a number nor an address
  int empty = 0;
  int addressesBeyondColumn = 0;  // internet addresses the phone column cuts
};

// The callers' codes taken out of one answer line.
struct CodesRemoved {
  std::uint64_t line = 0;
  int tag = 0;  // the line's answer number: 9 for the name, 24 for the first info line, ...
  std::vector<std::string> removed;
};

// An answer longer than its field: the list shows its start, the exports the whole of it (up to
// kWholeAnswerMost bytes). The texts are those of the board just taken, valid while it is.
struct CutAnswer {
  BoardField field = BoardField::bbsName;
  std::uint64_t line = 0;
  std::string_view kept;    // what the list shows
  std::string_view beyond;  // what the board keeps beyond it
};

// A board as it was taken, for the findings about it; it is not kept after them, and its texts
// are those of the board just taken, valid while it is.
struct BoardSeen {
  std::string_view name;
  std::string_view phone;
  std::string_view phoneAnswer;  // the whole answer
  BoardAddress address;          // what the phone answer says
  std::array<std::string_view, 4> flags;
  std::size_t answerFile = 0;              // index into Observations::answerFiles
  std::uint64_t line = 0;                  // the first answer line the board took
  std::vector<CodesRemoved> codesRemoved;  // from its answers, in line order
  std::span<const CutAnswer> cuts;         // its answers longer than their fields
};

class Observations : public RunObserver {
 public:
  static constexpr int kConfigurationLines = 23;

  // keptOfEachKind: the findings about boards kept of each kind (the others are counted), so a
  // run of a million boards keeps none of them but its count and a few findings. sink: where
  // each finding about a board goes instead of being kept (see FindingList).
  explicit Observations(std::size_t keptOfEachKind = std::numeric_limits<std::size_t>::max(),
                        FindingSink sink = nullptr)
      : boardFindings(keptOfEachKind, std::move(sink)) {}

  void configurationLine(int lineNumber, std::string_view line) override;
  void configurationEnded(const Settings& settings, const TextReader& file, int linesRead,
                          ConfigurationEnd why) override;
  void answerFileOpened(int node, const std::string& path, const TextReader& file) override;
  void answerFileEnded(const TextReader& file) override;
  void callerCodesRemoved(int tag, const std::vector<std::string>& removed) override;
  void answerTaken(std::string_view line) override;
  void lineWithoutName(std::string_view line, int tag) override;
  void boardTaken(const BoardView& board) override;
  void advertisementCopied(const std::string& name, const TextReader& file, int lines) override;

  // Closes the account of the last answer file; call once the run is over.
  void finish();

  // The configuration: its lines 1 to 23 as read (index 0 unused), the settings as the run took
  // them before the answer files were read.
  FileSeen configuration;
  std::array<std::optional<std::string>, kConfigurationLines + 1> configurationLines;
  bool configurationRead = false;
  int configurationLinesRead = 0;
  ConfigurationEnd configurationEnd = ConfigurationEnd::notOpened;
  Settings settings;
  // How the system the run read from takes file names (set by whoever starts the run).
  NameRules nameRules;
  // The run shows internet addresses longer than the phone column whole (--addresses).
  bool addressLines = false;
  // The files the run reads, for looking at what it did not read (set by whoever starts it).
  void lookIn(FileSystem& fileSystem) { fileSystem_ = &fileSystem; }

  std::vector<AnswerFileSeen> answerFiles;
  PhoneAnswersSeen phoneAnswers;
  std::int64_t boardCount = 0;
  std::vector<FileSeen> advertisements;
  // The findings about single boards, made as they came.
  BoardFindings boardFindings;
  // Why a run could not put its list in place here (the check looks), or "".
  std::string publishingProblem;
  // Node answer files after the last node's, found on disk: no node reads them.
  std::vector<std::string> unreadAnswerFiles;

 private:
  AnswerFileSeen* current();
  // The answer lines read so far from the file being read.
  std::uint64_t linesSoFar() const;
  void countNamelessBoard();
  void noteTag(std::string_view line);
  static void lookPastTextEnd(FileSystem& fileSystem, FileSeen& file);
  void lookForUnreadAnswerFiles();

  bool namelessAnswers_ = false;  // answer lines passed over since the last board or record end
  std::uint64_t boardLine_ = 0;   // the first line of the board being collected
  std::vector<CodesRemoved> boardCodes_;      // taken out of the board being collected
  std::vector<CutAnswer> boardCuts_;          // the cut answers of the board just taken
  std::string phoneAnswer_;                   // its whole phone answer, when the column cut it
  const TextReader* answerReader_ = nullptr;  // the reader of the file being read
  std::bitset<100> boardTags_;  // the answer numbers the board being collected has answers for
  std::array<std::uint64_t, 100> tagLines_{};  // the line of each of its answers, by number
  std::string boardName_;                      // its name so far
  bool boardOverlaps_ = false;                 // a field of it was answered twice
  FileSystem* fileSystem_ = nullptr;  // where the run read, to look for files it did not read
  bool finished_ = false;
};

// How a file was found, from the reader that opened it.
FileSeen fileSeen(const std::string& name, const TextReader& reader);

}  // namespace boardlst
