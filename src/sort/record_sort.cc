// The record sort; see record_sort.h.
//
// Each pass of the Shell sort with gap g is an insertion sort of every chain of rows i, i+g,
// i+2g, ... that moves a row only past rows it is strictly out of order with: a stable sort of
// that chain. Sorting each chain with a stable sort therefore gives the very same order, without
// the quadratic cost insertion sort has on unlucky inputs. The rows themselves move once, at the
// end.
#include "sort/record_sort.h"

#include <algorithm>
#include <vector>

#include "intake/record_table.h"
#include "run/run_state.h"
#include "run/text.h"

namespace boardlst {

std::string_view sortText(const BoardRecord& board, SortKey key) {
  switch (key) {
    case byName: return board.bbsName;
    case byAreaCode: return board.phone;
    case bySoftware: return board.software;
    case byBaud: return board.baud;
    case byPrefix: return midChars(board.phone, 5, 3);
    case byOfflineReaders: return board.flag1;
    case byGames: return board.flag2;
    case byFiles: return board.flag3;
    case byAdult: return board.flag4;
    case noSortKey: break;
  }
  return {};
}

bool isDescending(SortKey key) {
  return key >= byOfflineReaders;
}

void sortRows(RecordTable& records, std::size_t entryCount, SortKey key) {
  if (key == noSortKey || entryCount < 2)
    return;
  // order[p] is the row that stands at position p; keys[row] is that row's compared text.
  std::vector<std::size_t> order(entryCount + 1);
  std::vector<std::string_view> keys(entryCount + 1);
  for (std::size_t row = 1; row <= entryCount; ++row) {
    order[row] = row;
    keys[row] = sortText(records.row(row), key);
  }
  bool descending = isDescending(key);
  auto before = [&](std::size_t a, std::size_t b) {
    int difference = compareTexts(keys[a], keys[b]);
    return descending ? difference > 0 : difference < 0;
  };
  std::vector<std::size_t> chain;
  for (std::size_t gap = (entryCount + 1) / 2; gap > 0; gap /= 2) {
    for (std::size_t first = 1; first <= gap; ++first) {
      chain.clear();
      for (std::size_t p = first; p <= entryCount; p += gap)
        chain.push_back(order[p]);
      if (std::is_sorted(chain.begin(), chain.end(), before))
        continue;
      std::stable_sort(chain.begin(), chain.end(), before);
      std::size_t p = first;
      for (std::size_t row : chain) {
        order[p] = row;
        p += gap;
      }
    }
  }
  // Move the rows into their new places, following each cycle of the permutation.
  std::vector<bool> placed(entryCount + 1, false);
  for (std::size_t start = 1; start <= entryCount; ++start) {
    if (placed[start])
      continue;
    BoardRecord carried = std::move(records.row(start));
    std::size_t position = start;
    while (order[position] != start) {
      records.row(position) = std::move(records.row(order[position]));
      placed[position] = true;
      position = order[position];
    }
    records.row(position) = std::move(carried);
    placed[position] = true;
  }
}

void sortRecords(RunState& run) {
  std::int64_t entryCount = run.recordIndex - 1;
  if (entryCount < 2)
    return;
  sortRows(run.records, static_cast<std::size_t>(entryCount), run.settings.sortKey);
}

}  // namespace boardlst
