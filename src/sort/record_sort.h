// Ordering the collected boards by the column the operator chose. The order of boards with equal
// keys is part of the list's format: it is the one a Shell sort gives whose gap starts at half of
// one more than the number of boards and is halved down to 1, exchanging only unequal pairs.
#pragma once

#include <cstddef>
#include <string_view>

#include "config/settings.h"

namespace boardlst {

class RecordTable;
struct RunState;

// The text a row is compared by: a whole field, or characters 5 to 7 of the phone (the prefix).
std::string_view sortText(const RecordTable& records, std::size_t row, SortKey key);

// Name, area code, software, baud and prefix run from small to large; the four flags from large
// to small, so that Y comes before N and an empty flag last.
bool isDescending(SortKey key);

// A pass whose chains are nearly in order sorts them by insertion, in place, giving up once it has
// moved boards more than this many places per position walked (then the chains are sorted as a
// whole). Four costs about what the sort of the chains does; only the speed depends on it.
inline constexpr std::size_t kInsertionMovesPerBoard = 4;

// Orders rows 1..entryCount in place. An unknown key keeps the collected order. The tests lower
// insertionMovesPerBoard to make the insertion give up part of the way through.
void sortRows(RecordTable& records, std::size_t entryCount, SortKey key,
              std::size_t insertionMovesPerBoard = kInsertionMovesPerBoard);

// Orders the collected boards, rows 1 to recordIndex - 1, by the configured key.
void sortRecords(RunState& run);

}  // namespace boardlst
