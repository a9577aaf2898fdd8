// The JSON export; see json_export.h. The JSON library does all quoting and escaping: texts go
// in as UTF-8, and control characters come out escaped as JSON requires.
#include "export/json_export.h"

#include <nlohmann/json.hpp>

#include "config/settings.h"
#include "intake/record_table.h"
#include "output/finish.h"
#include "output/list_header.h"

namespace boardlst {
namespace {
// Keys in the order they are given, so the data reads like the list.
using Json = nlohmann::ordered_json;
}  // namespace

JsonExport::JsonExport(const Settings& settings, ExportTarget& target)
    : BoardExport(settings, target), flags_(flagColumns(settings)) {}

void JsonExport::begin() {
  const Settings& list = settings();
  Json head = Json::object();
  head["title"] = utf8Text(titleLine(list));
  head["hostBoard"] = utf8Text(list.boardName);
  head["sortKey"] = list.sorted ? Json(utf8Text(list.sortKeyName)) : Json();
  Json flags = Json::array();
  for (const FlagColumn& flag : flags_)
    flags.push_back(Json{{"name", flag.name}, {"letter", flag.letter}});
  head["flags"] = std::move(flags);
  head["questionnaire"] = utf8Text(questionnaireNumber(list.answerPath));
  // The boards follow one by one as the list writes them, so the object is left open for them.
  std::string text = head.dump();
  text.pop_back();
  emit(text);
  emit(",\"boards\":[");
}

void JsonExport::boardWritten(const BoardView& view, std::int64_t position) {
  const BoardRecord board = view.copy();  // the export is not the list's fast path
  Json entry = Json::object();
  entry["position"] = position;
  entry["node"] = board.node;
  entry["name"] = utf8Text(board.bbsName);
  entry["phone"] = utf8Text(board.phone);
  entry["software"] = utf8Text(board.software);
  entry["baud"] = utf8Text(board.baud);
  Json flags = Json::object();
  for (const FlagColumn& flag : flags_)
    flags[flag.key] = flagValue(board, flag);
  entry["flags"] = std::move(flags);
  entry["info"] = infoTexts(settings(), board);
  BoardReach reach = boardReach(board);
  entry["phoneAnswer"] = std::move(reach.phoneAnswer);
  entry["connection"] = std::move(reach.connection);
  entry["host"] = reach.host.empty() ? Json() : Json(std::move(reach.host));
  entry["port"] = reach.port == 0 ? Json() : Json(reach.port);
  emit(anyBoard_ ? ",\n" : "\n");
  emit(entry.dump());
  anyBoard_ = true;
}

void JsonExport::writeEnd() {
  emit(anyBoard_ ? "\n]}\n" : "]}\n");
}

}  // namespace boardlst
