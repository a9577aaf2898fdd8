// Info lines; see info_lines.h.
#include "output/info_lines.h"

#include "intake/record_table.h"
#include "run/run_state.h"
#include "run/text.h"

namespace boardlst {
namespace {
constexpr std::size_t kInfoTextCut = 72;
constexpr std::string_view kInfoGrey = "@07@";

std::string_view infoLabel(int k) {
  return k == 1 ? " Info -" : "       ";
}
}  // namespace

std::string_view infoText(const BoardView& board, int k) {
  return firstChars(board.info(k), kInfoTextCut);
}

std::string infoLine(const Settings& settings, const BoardView& board, int k) {
  std::string_view text = infoText(board, k);
  std::string line = settings.textMode ? "" : std::string(kInfoGrey);
  line += infoLabel(k);
  if (!settings.textMode)
    line += settings.infoColour;
  line += text;
  return line;
}

void appendInfoBlock(RunState& run, const BoardView& board) {
  const Settings& settings = run.settings;
  if (settings.infoLineCount == 0 || settings.sortState == SortState::collecting)
    return;
  run.listFile.reopen(run.fileSystem);
  for (int k = 1; k <= settings.infoLineCount; ++k) {
    // Written in pieces, so no line is put together first: this runs for every board.
    std::string_view text = infoText(board, k);
    if (settings.textMode)
      run.listFile.writeLine({infoLabel(k), text});
    else
      run.listFile.writeLine({kInfoGrey, infoLabel(k), settings.infoColour, text});
  }
}

}  // namespace boardlst
