// The answer-file reader; see answer_reader.h.
#include "intake/answer_reader.h"

#include <array>
#include <cstring>
#include <string>

#include "base/read_failure.h"
#include "base/run_observer.h"
#include "base/text.h"
#include "base/text_reader.h"
#include "config/settings.h"
#include "intake/answer_tags.h"
#include "intake/board_sink.h"
#include "intake/caller_text.h"
#include "intake/node_files.h"
#include "intake/record_table.h"

namespace boardlst {
namespace {

// Answer tags are "[Ref:0" two digits "]"; lines are told apart by that number, so each line
// costs one look at its first nine characters and one at a table, not one comparison per tag.
constexpr int kNotATag = -1;
constexpr int kNameTag = 9;  // [Ref:009]
constexpr int kTagNumbers = 100;
static_assert(answerTagNumber(kAnswerTags[0].tag) == kNameTag &&
              kAnswerTags[0].field == BoardField::bbsName);

// The field an answer tag fills; info fields are filled only up to the configured count.
struct TagField {
  bool fills = false;
  BoardField field = BoardField::bbsName;
  int infoLine = 0;  // 1 to 4 for an info field, else 0
};

constexpr std::array<TagField, kTagNumbers> kTagFields = [] {
  std::array<TagField, kTagNumbers> fields{};
  for (const AnswerTag& tag : kAnswerTags)
    fields[static_cast<std::size_t>(answerTagNumber(tag.tag))] = {true, tag.field, tag.infoLine};
  return fields;
}();

// The number nn of a line that begins with the tag "[Ref:0nn]", case and all; kNotATag else.
int tagNumber(std::string_view line) {
  constexpr std::string_view kTagStart = "[Ref:0";
  if (line.size() < kTagLength ||
      std::memcmp(line.data(), kTagStart.data(), kTagStart.size()) != 0 || line[8] != ']')
    return kNotATag;
  unsigned tens = static_cast<unsigned char>(line[6]) - '0';
  unsigned ones = static_cast<unsigned char>(line[7]) - '0';
  return tens <= 9 && ones <= 9 ? static_cast<int>(tens * 10 + ones) : kNotATag;
}

// The answer: up to width characters from column 11 on (midChars; the draft keeps to the
// field's width).
std::string_view answerText(std::string_view line) {
  return line.size() >= kAnswerColumn
             ? std::string_view(line.data() + kAnswerColumn - 1, line.size() - kAnswerColumn + 1)
             : std::string_view();
}

// Stores the answer of a line into a field, cleaned of callers' codes (unless the operator keeps
// them) before it is cut to the field's width, so the columns stay aligned.
void storeAnswer(const AnswerIntake& intake, BoardField field, int tag, std::string_view line) {
  std::string_view answer = answerText(line);
  NeutralisedText cleaned;
  if (!intake.keepCallerCodes && mayHoldCallerCodes(answer)) {
    cleaned = neutralised(answer);
    if (!cleaned.removed.empty())
      answer = cleaned.text;
  }
  intake.records.boardBeingRead().set(field, answer);
  if (intake.observer == nullptr)
    return;
  if (!cleaned.removed.empty())
    intake.observer->callerCodesRemoved(tag, cleaned.removed);
  intake.observer->answerTaken(line);
}

// The end of a record or of a node's file: the board read so far, if it holds anything, goes to
// the sink, and the next board starts empty, so none shows an answer of the one before.
void handOverBoard(const AnswerIntake& intake, int nodeNumber, BoardSink& sink) {
  BoardDraft& board = intake.records.boardBeingRead();
  if (board.isEmpty())
    return;
  board.node = static_cast<std::uint32_t>(nodeNumber);
  if (intake.observer == nullptr) {
    sink.takeBoard(board, nullptr);
  } else {
    BoardView view = board.view();
    intake.observer->boardTaken(view);
    sink.takeBoard(board, &view);
  }
  board.clear();
}

// Stores or acts on one answer line, for the board being collected.
void handleAnswerLine(const AnswerIntake& intake, int nodeNumber, BoardSink& sink,
                      std::string_view line) {
  BoardDraft& board = intake.records.boardBeingRead();
  RunObserver* observer = intake.observer;
  int infoLineCount = intake.settings.infoLineCount;
  int tag = tagNumber(line);
  TagField tagField = tag == kNotATag ? TagField{} : kTagFields[static_cast<std::size_t>(tag)];

  if (tag == kNameTag)
    storeAnswer(intake, BoardField::bbsName, tag, line);

  // Without info lines, a board begins with its name: until a name is stored, every other line,
  // a record end included, belongs to no board.
  if (infoLineCount == 0 && board.field(BoardField::bbsName).empty()) {
    if (observer != nullptr)
      observer->lineWithoutName(line, tag);
    return;
  }

  if (tagField.fills && tag != kNameTag && tagField.infoLine <= infoLineCount) {
    storeAnswer(intake, tagField.field, tag, line);
    return;
  }
  // A tagged line begins with "[", so only an untagged one can end the record.
  if (!line.empty() && line[0] == '-')
    handOverBoard(intake, nodeNumber, sink);
}

}  // namespace

void readAnswerFiles(const AnswerIntake& intake, BoardSink& sink) {
  TextReader& file = intake.answerFile;
  NodeFile node{1, intake.settings.answerPath};
  file.open(intake.fileSystem, node.path);
  if (intake.observer != nullptr)
    intake.observer->answerFileOpened(node.number, node.path, file);
  for (;;) {
    // readLine fails only at the end of the file: one end test a line, not two.
    std::string_view line;
    if (file.readLine(line)) {
      handleAnswerLine(intake, node.number, sink, line);
      continue;
    }
    intake.readFailure.note(file);
    if (intake.observer != nullptr)
      intake.observer->answerFileEnded(file);
    // A file the host board appended to while it was read ends in a board still being written:
    // it is left for the next run, which reads it whole.
    if (file.grewWhileRead())
      intake.records.boardBeingRead().clear();
    // The end of every answer file ends the board being collected, so no board spans two nodes'
    // files.
    handOverBoard(intake, node.number, sink);
    // A missing or empty node file is simply at its end.
    if (!nextNodeFile(intake, node))
      return;
  }
}

}  // namespace boardlst
