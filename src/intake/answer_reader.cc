// The answer-file reader; see answer_reader.h.
#include "intake/answer_reader.h"

#include <array>
#include <cstring>
#include <string>

#include "intake/answer_tags.h"
#include "intake/caller_text.h"
#include "intake/node_files.h"
#include "intake/record_table.h"
#include "output/record_lines.h"
#include "run/run_state.h"
#include "run/text.h"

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
void storeAnswer(RunState& run, BoardField field, int tag, std::string_view line) {
  std::string_view answer = answerText(line);
  NeutralisedText cleaned;
  if (!run.keepCallerCodes && mayHoldCallerCodes(answer)) {
    cleaned = neutralised(answer);
    if (!cleaned.removed.empty())
      answer = cleaned.text;
  }
  run.records.boardBeingRead().set(field, answer);
  if (run.observer == nullptr)
    return;
  if (!cleaned.removed.empty())
    run.observer->callerCodesRemoved(tag, cleaned.removed);
  run.observer->answerTaken(line, kFieldWidths[static_cast<std::size_t>(field)]);
}

// Stores or acts on one answer line, for the board being collected.
void handleAnswerLine(RunState& run, std::string_view line) {
  BoardDraft& board = run.records.boardBeingRead();
  RunObserver* observer = run.observer;
  int infoLineCount = run.settings.infoLineCount;
  int tag = tagNumber(line);
  TagField tagField = tag == kNotATag ? TagField{} : kTagFields[static_cast<std::size_t>(tag)];

  if (tag == kNameTag)
    storeAnswer(run, BoardField::bbsName, tag, line);

  // Without info lines, a board begins with its name: until a name is stored, every other line,
  // a record end included, belongs to no board.
  if (infoLineCount == 0 && board.field(BoardField::bbsName).empty()) {
    if (observer != nullptr)
      observer->lineWithoutName(line, tag);
    return;
  }

  if (tagField.fills && tag != kNameTag && tagField.infoLine <= infoLineCount) {
    storeAnswer(run, tagField.field, tag, line);
    return;
  }
  // A tagged line begins with "[", so only an untagged one can end the record.
  if (!line.empty() && line[0] == '-')
    writeBoardLine(run);
}

}  // namespace

void readAnswerFiles(RunState& run) {
  run.nodeFilePath = run.settings.answerPath;
  run.answerFile.open(run.fileSystem, run.nodeFilePath);
  if (run.observer != nullptr)
    run.observer->answerFileOpened(run);
  for (;;) {
    // readLine fails only at the end of the file: one end test a line, not two.
    std::string_view line;
    if (run.answerFile.readLine(line)) {
      handleAnswerLine(run, line);
      continue;
    }
    run.noteReadFailure(run.answerFile);
    if (run.observer != nullptr)
      run.observer->answerFileEnded(run);
    // The end of every answer file ends the board being collected, so no board spans two nodes'
    // files.
    writeBoardLine(run);
    nextNodeFile(run);
    if (run.settings.nodeCount <= 1)
      return;
    // A missing or empty node file is simply at its end.
  }
}

}  // namespace boardlst
