// Info lines; see info_lines.h.
#include "output/info_lines.h"

#include "intake/record_table.h"
#include "run/run_state.h"
#include "run/text.h"

namespace boardlst {
namespace {
constexpr std::size_t kInfoTextCut = 72;
}

std::string infoLine(const Settings& settings, const BoardRecord& board, int k) {
  std::string label = k == 1 ? " Info -" : "       ";
  std::string_view text = firstChars(board.info(k), kInfoTextCut);
  if (settings.textMode)
    return label + std::string(text);
  return "@07@" + label + settings.infoColour + std::string(text);
}

void appendInfoBlock(RunState& run) {
  const Settings& settings = run.settings;
  if (settings.infoLineCount == 0 || settings.sortState == SortState::collecting)
    return;
  run.listFile.close();
  run.listFile.open(run.fileSystem);
  const BoardRecord& board = run.records.row(static_cast<std::size_t>(run.recordIndex));
  for (int k = 1; k <= settings.infoLineCount; ++k) {
    run.listFile.writeLine(infoLine(settings, board, k));
  }
}

}  // namespace boardlst
