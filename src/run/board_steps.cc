// Taking and writing the boards; see board_steps.h.
#include "run/board_steps.h"

#include "intake/answer_reader.h"
#include "intake/board_sink.h"
#include "output/record_lines.h"
#include "run/run_state.h"
#include "sort/record_sort.h"

namespace boardlst {

void takeAndWriteBoards(RunState& run) {
  // Unsorted: each board is written as soon as it is read, and the record table is left unused.
  if (!run.settings.sorted) {
    ListBoardSink writer(run.list);
    readAnswerFiles(run.intake(), writer);
    return;
  }
  // Sorted: the collector fills rows 1 to count of the record table, which are ordered by the
  // configured sort key and then written in that order.
  BoardCollector collector(run.records);
  readAnswerFiles(run.intake(), collector);
  sortRows(run.records, collector.count(), run.settings.sortKey);
  writeBoardLines(run.list, run.records, collector.count());
}

}  // namespace boardlst
