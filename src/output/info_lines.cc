// Info lines; see info_lines.h.
#include "output/info_lines.h"

#include <cstring>

#include "address/board_address.h"
#include "base/text.h"
#include "config/settings.h"
#include "intake/record_table.h"
#include "output/list_writer.h"

namespace boardlst {
namespace {
constexpr std::string_view kInfoGrey = "@07@";

// Both labels are seven characters wide, so every info text starts in the same column.
std::string_view infoLabel(int k) {
  return k == 1 ? " Info -" : "       ";
}

// memcpy is skipped for an empty piece, whose data() may be null; the returned pointer is where
// the next piece goes.
char* put(char* out, std::string_view piece) {
  if (!piece.empty())
    std::memcpy(out, piece.data(), piece.size());
  return out + piece.size();
}

// One info line, built where the list will write it: there is one for every board and info line.
void writeInfoLine(TextAppender& list, std::string_view grey, std::string_view label,
                   std::string_view colour, std::string_view text) {
  // startLine reserves exactly the total length of the four pieces. When it returns null, nothing
  // is copied, but finishLine is still called with that pointer.
  char* out = list.startLine(grey.size() + label.size() + colour.size() + text.size());
  if (out != nullptr)
    out = put(put(put(put(out, grey), label), colour), text);
  list.finishLine(out);
}
}  // namespace

std::string_view infoText(const BoardView& board, int k) {
  return firstChars(board.info(k), kInfoWidth);
}

// Builds, as a string, the same text that appendInfoBlock writes in place.
std::string infoLine(const Settings& settings, const BoardView& board, int k) {
  std::string_view text = infoText(board, k);
  std::string line = settings.textMode ? "" : std::string(kInfoGrey);
  line += infoLabel(k);
  if (!settings.textMode)
    line += settings.infoColour;
  line += text;
  return line;
}

void appendInfoBlock(ListWriter& list, const BoardView& board) {
  const Settings& settings = list.settings;
  // With no info lines configured, the list is not even reopened.
  if (settings.infoLineCount == 0)
    return;
  // Reopened for appending before the block, as writeRecordLine does before each record line.
  list.file.reopen(list.fileSystem);
  for (int k = 1; k <= settings.infoLineCount; ++k) {
    std::string_view text = infoText(board, k);
    if (settings.textMode)
      writeInfoLine(list.file, "", infoLabel(k), "", text);
    else
      writeInfoLine(list.file, kInfoGrey, infoLabel(k), settings.infoColour, text);
  }
}

std::string addressBeyondColumn(const BoardView& board) {
  if (!board.isCut(BoardField::phone))
    return {};
  std::string whole = board.wholeAnswer(BoardField::phone);
  // Blanks the column cut away hide nothing.
  std::size_t start = whole.find_first_not_of(' ');
  std::size_t end = whole.find_last_not_of(' ') + 1;
  // For an all-blank answer, end wraps to 0, but start is npos and is tested first, so it is
  // rejected.
  if (start == std::string::npos || end <= board.phone().size() ||
      !isInternetAddress(boardAddress(whole)))
    return {};
  return whole.substr(start, end - start);
}

void appendAddressLine(ListWriter& list, const BoardView& board) {
  if (!list.addressLines)
    return;
  std::string whole = addressBeyondColumn(board);
  if (whole.empty())
    return;
  const Settings& settings = list.settings;
  constexpr std::string_view kAddressLabel = " Addr -";
  list.file.reopen(list.fileSystem);
  if (settings.textMode)
    writeInfoLine(list.file, "", kAddressLabel, "", whole);
  else
    writeInfoLine(list.file, kInfoGrey, kAddressLabel, settings.infoColour, whole);
}

}  // namespace boardlst
