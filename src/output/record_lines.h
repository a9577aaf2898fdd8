// One line per board, in the columns of the column header, behind alternating row colours, with
// the legend and column header repeated at the top of every page when the operator asks for it.
#pragma once

#include <cstddef>
#include <string>

#include "intake/board_sink.h"

namespace boardlst {

class RecordTable;
struct BoardView;
struct ListWriter;

// The board's fields in their columns, cut to the list width of 77 characters.
std::string recordLine(const BoardView& board);

// Writes one board: its record line (after the page header, when one falls due), its address
// line (--addresses) and its info lines.
void writeBoardLine(ListWriter& list, const BoardView& board);

// Writes rows 1 to count of the record table, in their order: the boards of a sorted run.
void writeBoardLines(ListWriter& list, const RecordTable& records, std::size_t count);

// The list as a board sink: an unsorted run writes each board as soon as it is read.
class ListBoardSink final : public BoardSink {
 public:
  explicit ListBoardSink(ListWriter& list) : list_(list) {}
  void takeBoard(BoardDraft& board, const BoardView* view) override {
    if (view != nullptr)
      writeBoardLine(list_, *view);
    else
      writeBoardLine(list_, board.view());
  }

 private:
  ListWriter& list_;
};

}  // namespace boardlst
