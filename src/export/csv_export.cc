// The CSV export; see csv_export.h.
#include "export/csv_export.h"

#include "intake/record_table.h"

namespace boardlst {

bool startsLikeFormula(std::string_view text) {
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  constexpr std::string_view kNumberCharacters = "0123456789 +-().";
  // True only when the first character is one of the starts and some character falls outside the
  // number set. So "-5" and "+1 (508) 555-0100" stay plain, while "=1+1" counts because "=" is not
  // a number character. The empty text never counts.
  return !text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos &&
         text.find_first_not_of(kNumberCharacters) != std::string_view::npos;
}

std::string csvField(std::string_view text) {
  bool formula = startsLikeFormula(text);
  // A formula is always quoted, even when it has no comma, quote or line break in it.
  if (!formula && text.find_first_of("\",\r\n") == std::string_view::npos)
    return std::string(text);
  // The apostrophe goes inside the opening quote, so =A1 is written as "'=A1".
  std::string field = formula ? "\"'" : "\"";
  for (char c : text) {
    // Each double quote is doubled, so a"b becomes "a""b".
    if (c == '"')
      field += '"';
    field += c;
  }
  field += '"';
  return field;
}

CsvExport::CsvExport(const Settings& settings, ExportTarget& target)
    : BoardExport(settings, target), flags_(flagColumns(settings)) {}

void CsvExport::writeRow(const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      emit(",");
    emit(csvField(fields[i]));
  }
  // Every row ends in CR LF, even a row with no fields.
  emit("\r\n");
}

void CsvExport::begin() {
  // The header's column order must match the row that boardWritten builds, field for field.
  std::vector<std::string> header = {"position", "node", "name", "phone", "software", "baud"};
  for (const FlagColumn& flag : flags_)
    header.push_back(flag.key);
  header.push_back("info");
  for (const char* reach : {"phoneAnswer", "connection", "host", "port"})
    header.emplace_back(reach);
  writeRow(header);
}

void CsvExport::boardWritten(const BoardView& view, std::int64_t position) {
  const BoardRecord board = view.copy();  // the export is not the list's fast path
  std::vector<std::string> row = {std::to_string(position), std::to_string(board.node),
                                  utf8Text(board.bbsName),  utf8Text(board.phone),
                                  utf8Text(board.software), utf8Text(board.baud)};
  for (const FlagColumn& flag : flags_)
    row.push_back(flagValue(board, flag));
  // One column for the description: its lines joined by a blank, the empty ones left out.
  std::string info;
  // Empty description lines are skipped, so no doubled blanks or leading blank appear in the
  // joined text.
  for (const std::string& line : infoTexts(settings(), board)) {
    if (line.empty())
      continue;
    if (!info.empty())
      info += ' ';
    info += line;
  }
  row.push_back(std::move(info));
  BoardReach reach = boardReach(board);
  row.push_back(std::move(reach.phoneAnswer));
  row.push_back(std::move(reach.connection));
  row.push_back(std::move(reach.host));
  // A port of 0 is written as an empty field.
  row.push_back(reach.port == 0 ? "" : std::to_string(reach.port));
  writeRow(row);
}

}  // namespace boardlst
