// The answer-file reader; see answer_reader.h.
#include "intake/answer_reader.h"

#include <string>

#include "intake/node_files.h"
#include "intake/record_table.h"
#include "output/record_lines.h"
#include "run/run_state.h"
#include "run/text.h"

namespace boardlst {
namespace {

constexpr std::size_t kTagLength = 9;
constexpr std::size_t kAnswerColumn = 11;  // column 10 separates tag and answer, whatever it holds

struct FieldTag {
  std::string_view tag;
  std::string BoardRecord::*field;
  std::size_t width;
};

constexpr FieldTag kFieldTags[] = {
    {"[Ref:010]", &BoardRecord::phone, kPhoneWidth},
    {"[Ref:011]", &BoardRecord::software, kSoftwareWidth},
    {"[Ref:012]", &BoardRecord::baud, kBaudWidth},
    {"[Ref:013]", &BoardRecord::flag1, kFlagWidth},
    {"[Ref:014]", &BoardRecord::flag2, kFlagWidth},
    {"[Ref:015]", &BoardRecord::flag3, kFlagWidth},
    {"[Ref:016]", &BoardRecord::flag4, kFlagWidth},
};

constexpr std::string_view kNameTag = "[Ref:009]";
constexpr std::string_view kInfoTags[kInfoFields] = {"[Ref:024]", "[Ref:025]", "[Ref:026]",
                                                     "[Ref:027]"};

std::string_view answerText(std::string_view line, std::size_t width) {
  return midChars(line, kAnswerColumn, width);
}

}  // namespace

void handleAnswerLine(RunState& run, std::string_view line) {
  BoardRecord& board = run.records.row(static_cast<std::size_t>(run.recordIndex));
  std::string_view tag = firstChars(line, kTagLength);
  int infoLineCount = run.settings.infoLineCount;

  if (tag == kNameTag)
    board.bbsName = answerText(line, kNameWidth);

  // Without info lines, a board begins with its name: until a name is stored, every other line,
  // a record end included, belongs to no board.
  if (infoLineCount == 0 && board.bbsName.empty())
    return;

  for (const FieldTag& fieldTag : kFieldTags) {
    if (tag == fieldTag.tag)
      board.*fieldTag.field = answerText(line, fieldTag.width);
  }
  for (int k = 1; k <= infoLineCount; ++k) {
    if (tag == kInfoTags[k - 1]) {
      board.info(k) = answerText(line, kInfoWidth);
      return;
    }
  }
  if (!line.empty() && line[0] == '-')
    writeBoardLine(run);
}

void readAnswerFiles(RunState& run) {
  run.nodeFilePath = run.settings.answerPath;
  run.answerFile.open(run.fileSystem, run.nodeFilePath);
  for (;;) {
    if (run.answerFile.atEnd()) {
      // The end of every answer file ends the board being collected, so no board spans two
      // nodes' files.
      writeBoardLine(run);
      nextNodeFile(run);
      if (run.settings.nodeCount <= 1)
        return;
      continue;  // a missing or empty node file is simply at its end
    }
    if (run.answerFile.readLine(run.answerLine))
      handleAnswerLine(run, run.answerLine);
  }
}

}  // namespace boardlst
