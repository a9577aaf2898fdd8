// The record sort; see record_sort.h. The keys are ranked (key_ranks.h), the Shell sort's order
// is found from the ranks (shell_order.h), and then the rows move once.
#include "sort/record_sort.h"

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "intake/record_table.h"
#include "sort/key_ranks.h"
#include "sort/shell_order.h"

namespace boardlst {

std::string_view sortText(const RecordTable& records, std::size_t row, SortKey key) {
  switch (key) {
    case byName: return records.field(row, BoardField::bbsName);
    case byAreaCode: return records.field(row, BoardField::phone);
    case bySoftware: return records.field(row, BoardField::software);
    case byBaud: return records.field(row, BoardField::baud);
    case byPrefix: return midChars(records.field(row, BoardField::phone), 5, 3);
    case byFlag1: return records.field(row, BoardField::flag1);
    case byFlag2: return records.field(row, BoardField::flag2);
    case byFlag3: return records.field(row, BoardField::flag3);
    case byFlag4: return records.field(row, BoardField::flag4);
    case noSortKey: break;
  }
  return {};
}

bool isDescending(SortKey key) {
  return key >= byFlag1;
}

void sortRows(RecordTable& records, std::size_t entryCount, SortKey key, const SortTuning& tuning) {
  if (key == noSortKey || entryCount < 2)
    return;
  std::vector<std::uint32_t> ranks = keyRanks(records, entryCount, key, tuning.mostTableKeys);
  records.reorder(shellOrder(ranks, entryCount, tuning.insertionMovesPerBoard));
}

}  // namespace boardlst
