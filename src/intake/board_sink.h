// Where the answer reader hands each finished board: the list writer in an unsorted run (the
// board is written at once), the record table in a sorted one (the board waits for the sort).
#pragma once

#include <cstddef>

#include "intake/record_table.h"

namespace boardlst {

class BoardSink {
 public:
  virtual ~BoardSink() = default;
  // Takes a finished board, which holds at least one answer. view is board.view() when the
  // reader made it already (for its watcher), else null: a view costs as much as a short line,
  // so none is made twice. The reader empties the draft afterwards for the next board.
  virtual void takeBoard(BoardDraft& board, const BoardView* view) = 0;
};

// Keeps the boards of a sorted run as rows 1, 2, ... of the record table, in the order read.
class BoardCollector final : public BoardSink {
 public:
  explicit BoardCollector(RecordTable& records) : records_(records) {}
  // The draft is the table's own board being read, which it stores as the next row.
  void takeBoard(BoardDraft& /*board*/, const BoardView* /*view*/) override {
    records_.storeBoardBeingRead(++count_);
  }
  // The boards kept so far: rows 1 to count().
  std::size_t count() const { return count_; }

 private:
  RecordTable& records_;
  std::size_t count_ = 0;
};

}  // namespace boardlst
