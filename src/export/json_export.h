// The boards as one JSON object: the list's title, host board, sort key, flags and questionnaire,
// and "boards", one object per board on a line of its own, in the list's order.
#pragma once

#include <vector>

#include "export/board_export.h"
#include "export/board_texts.h"

namespace boardlst {

class JsonExport : public BoardExport {
 public:
  JsonExport(const Settings& settings, ExportTarget& target);
  void begin() override;
  void boardWritten(const BoardView& view, std::int64_t position) override;

 private:
  void writeEnd() override;

  std::vector<FlagColumn> flags_;
  bool anyBoard_ = false;
};

}  // namespace boardlst
