// The export's texts; see board_texts.h.
#include "export/board_texts.h"

#include "address/board_address.h"
#include "base/text.h"
#include "common/cp437.h"
#include "config/settings.h"
#include "intake/record_table.h"
#include "output/info_lines.h"

namespace boardlst {

std::string utf8Text(std::string_view bytes) {
  std::string text;
  // The reserve is only a lower bound: each byte above 127 becomes two or three UTF-8 bytes.
  text.reserve(bytes.size());
  appendCp437TextAsUtf8(text, bytes);
  return text;
}

std::vector<FlagColumn> flagColumns(const Settings& settings) {
  std::vector<FlagColumn> columns;
  for (std::size_t flag = 0; flag < settings.flagNames.size(); ++flag) {
    FlagColumn column;
    // field is 1-based, matching the cases of flagValue.
    column.field = static_cast<int>(flag) + 1;
    column.name = utf8Text(withoutTrailingBlanks(settings.flagNames[flag]));
    column.letter = utf8Text(upperCased(settings.flagLetters[flag]));
    column.key = column.name;
    for (const FlagColumn& earlier : columns) {
      // A repeated name loses its key, e.g. two flags named "Games" get keys "Games" and "flag2";
      // an empty third name gets "flag3".
      if (earlier.key == column.key)
        column.key.clear();
    }
    if (column.key.empty())
      column.key = "flag" + std::to_string(column.field);
    columns.push_back(std::move(column));
  }
  return columns;
}

std::string flagValue(const BoardRecord& board, const FlagColumn& column) {
  switch (column.field) {
    case 1: return utf8Text(board.flag1);
    case 2: return utf8Text(board.flag2);
    case 3: return utf8Text(board.flag3);
    // Any field other than 1 to 3 reads flag4.
    default: return utf8Text(board.flag4);
  }
}

std::vector<std::string> infoTexts(const Settings& settings, const BoardRecord& board) {
  std::vector<std::string> texts;
  // k runs from 1 to infoLineCount, which is 0 to 4; with 0 the list of texts is empty.
  for (int k = 1; k <= settings.infoLineCount; ++k)
    texts.push_back(utf8Text(infoText(board, k)));
  return texts;
}

BoardReach boardReach(const BoardRecord& board) {
  BoardReach reach;
  // The whole answer is both parsed and exported as written, so a reader gets the raw text beside
  // what it was taken for.
  std::string whole = BoardView(board).wholeAnswer(BoardField::phone);
  BoardAddress address = boardAddress(whole);
  reach.phoneAnswer = utf8Text(whole);
  reach.connection = connectionName(address.kind);
  // Unless isInternetAddress holds, host stays empty and port 0.
  if (isInternetAddress(address)) {
    reach.host = utf8Text(address.host);
    reach.port = address.port;
  }
  return reach;
}

}  // namespace boardlst
