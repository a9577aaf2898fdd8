// The answer-file reader; see answer_reader.h.
#include "intake/answer_reader.h"

#include <iterator>
#include <string>

#include "intake/node_files.h"
#include "intake/record_table.h"
#include "output/record_lines.h"
#include "run/run_state.h"
#include "run/text.h"

namespace boardlst {
namespace {

constexpr std::size_t kAnswerColumn = 11;  // column 10 separates tag and answer, whatever it holds

// Answer tags are "[Ref:0" two digits "]"; lines are told apart by that number, so each line
// costs one look at its first nine characters, not one comparison per tag.
constexpr std::string_view kTagStart = "[Ref:0";
constexpr int kNotATag = -1;
constexpr int kNameTag = 9;         // [Ref:009]
constexpr int kFirstFieldTag = 10;  // [Ref:010]
constexpr int kFirstInfoTag = 24;   // [Ref:024] to [Ref:027]

struct FieldTag {
  BoardField field;
  std::size_t width;
};

// [Ref:010] to [Ref:016], in order.
constexpr FieldTag kFieldTags[] = {
    {BoardField::phone, kPhoneWidth}, {BoardField::software, kSoftwareWidth},
    {BoardField::baud, kBaudWidth},   {BoardField::flag1, kFlagWidth},
    {BoardField::flag2, kFlagWidth},  {BoardField::flag3, kFlagWidth},
    {BoardField::flag4, kFlagWidth},
};
constexpr int kFieldTagCount = static_cast<int>(std::size(kFieldTags));

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number nn of a line that begins with the tag "[Ref:0nn]", case and all; kNotATag else.
int tagNumber(std::string_view line) {
  if (line.size() < 9 || line.substr(0, kTagStart.size()) != kTagStart || line[8] != ']' ||
      !isDigit(line[6]) || !isDigit(line[7]))
    return kNotATag;
  return (line[6] - '0') * 10 + (line[7] - '0');
}

// The answer: up to width characters from column 11 on (midChars, kept inline: it runs for every
// answer line).
std::string_view answerText(std::string_view line, std::size_t width) {
  return line.size() >= kAnswerColumn ? line.substr(kAnswerColumn - 1, width) : std::string_view();
}

}  // namespace

void handleAnswerLine(RunState& run, std::string_view line) {
  BoardDraft& board = run.records.boardBeingRead();
  int tag = tagNumber(line);
  int infoLineCount = run.settings.infoLineCount;

  RunObserver* observer = run.observer;

  if (tag == kNameTag) {
    board.set(BoardField::bbsName, answerText(line, kNameWidth));
    if (observer != nullptr)
      observer->answerTaken(line, kNameWidth);
  }

  // Without info lines, a board begins with its name: until a name is stored, every other line,
  // a record end included, belongs to no board.
  if (infoLineCount == 0 && board.field(BoardField::bbsName).empty()) {
    if (observer != nullptr)
      observer->lineWithoutName(line, tag);
    return;
  }

  if (tag >= kFirstFieldTag && tag < kFirstFieldTag + kFieldTagCount) {
    const FieldTag& fieldTag = kFieldTags[tag - kFirstFieldTag];
    board.set(fieldTag.field, answerText(line, fieldTag.width));
    if (observer != nullptr)
      observer->answerTaken(line, fieldTag.width);
  }
  int k = tag - kFirstInfoTag + 1;
  if (k >= 1 && k <= infoLineCount) {
    board.set(infoField(k), answerText(line, kInfoWidth));
    if (observer != nullptr)
      observer->answerTaken(line, kInfoWidth);
    return;
  }
  if (!line.empty() && line[0] == '-')
    writeBoardLine(run);
}

void readAnswerFiles(RunState& run) {
  run.nodeFilePath = run.settings.answerPath;
  run.answerFile.open(run.fileSystem, run.nodeFilePath);
  if (run.observer != nullptr)
    run.observer->answerFileOpened(run);
  for (;;) {
    // readLine fails only at the end of the file: one end test a line, not two.
    if (run.answerFile.readLine(run.answerLine)) {
      handleAnswerLine(run, run.answerLine);
      continue;
    }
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
