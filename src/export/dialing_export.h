// The boards as a terminal program's dialing directory: an INI file with one section a board
// that can be dialed or reached over the internet, named after the board, holding only the keys
// Address, Port and ConnectionType. Boards whose phone answer is neither a number nor an address
// are left out: there is nothing to connect to.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "export/board_export.h"

namespace boardlst {

class DialingExport : public BoardExport {
 public:
  DialingExport(const Settings& settings, ExportTarget& target) : BoardExport(settings, target) {}
  void begin() override {}
  void boardWritten(const BoardView& view, std::int64_t position) override;

 private:
  void writeEnd() override {}
  // The board's name as a section name no other section has.
  std::string sectionName(std::string_view bbsName, std::int64_t position);

  std::unordered_set<std::string> namesTaken_;  // lower-cased: sections match in any case
};

// A board name as a section name can hold it: UTF-8, control characters as blanks, the brackets
// that would end the name as round ones, without blanks at either end.
std::string dialingSectionName(std::string_view bbsName);

}  // namespace boardlst
