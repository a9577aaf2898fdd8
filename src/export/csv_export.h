// The boards as comma-separated values (RFC 4180): a header row, then one row per board in the
// list's order; fields quoted where they need it, rows ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/board_export.h"
#include "export/board_texts.h"

namespace boardlst {

class CsvExport : public BoardExport {
 public:
  CsvExport(const Settings& settings, ExportTarget& target);
  void begin() override;
  void boardWritten(const BoardView& view, std::int64_t position) override;

 private:
  void writeEnd() override {}
  void writeRow(const std::vector<std::string>& fields);

  std::vector<FlagColumn> flags_;
};

// Whether a spreadsheet would take a cell as a formula (=HYPERLINK(...), @SUM(...)): it begins
// with "=", "+", "-", "@", a tab or a CR, and is not wholly a number or a phone number (digits,
// blanks and "+ - ( ) ." only, as 508-555-0100 or +1 (508) 555-0100 or -5).
bool startsLikeFormula(std::string_view text);

// A field as RFC 4180 writes it: in double quotes, its own doubled, when it holds a double
// quote, a comma, a CR or an LF; as it is otherwise. A field that starts like a formula gets a
// "'" in front and the quotes too, as OWASP recommends, so a spreadsheet shows it as text.
std::string csvField(std::string_view text);

}  // namespace boardlst
