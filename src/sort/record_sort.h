// Ordering the collected boards by the column the operator chose. The order of boards with equal
// keys is part of the list's format: it is the one a Shell sort gives whose gap starts at half of
// one more than the number of boards and is halved down to 1, exchanging only unequal pairs.
#pragma once

#include <cstddef>
#include <string_view>

#include "config/settings.h"

namespace boardlst {

class RecordTable;

// The text a row is compared by: a whole field, or characters 5 to 7 of the phone (the prefix).
std::string_view sortText(const RecordTable& records, std::size_t row, SortKey key);

// Name, area code, software, baud and prefix run from small to large; the four flags from large
// to small, so that Y comes before N and an empty flag last.
bool isDescending(SortKey key);

// Sizes that decide only how fast the sort is, never the order it gives. The tests make them small
// to reach every way the sort can take.
struct SortTuning {
  // A pass whose chains are nearly in order sorts them by insertion, in place, giving up once
  // it has moved boards more than this many places per position walked (the chains are then
  // sorted as a whole). Four costs about what the sort of the chains does.
  std::size_t insertionMovesPerBoard = 4;
  // The most different keys the ranking tells apart in its table (512 KiB, which stays in the
  // processor's cache); keys beyond are ranked once for each row.
  std::size_t mostTableKeys = 65536;
};

// Orders rows 1..entryCount in place. An unknown key keeps the collected order.
void sortRows(RecordTable& records, std::size_t entryCount, SortKey key,
              const SortTuning& tuning = {});

}  // namespace boardlst
