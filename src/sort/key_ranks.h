// The sort keys as numbers: each row's key replaced by its rank among all keys, so the sort's
// passes compare integers, not texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/settings.h"

namespace boardlst {

class RecordTable;

// ranks[row], rows 1..entryCount: 0 for the first key in sort order, the same rank for equal
// keys. Descending keys get their ranks the other way round.
//
// A list holds the same key many times (flags and baud rates take a few values, names and
// software recur), so equal keys are told apart first, in one pass over the rows in the order
// they lie in memory, and only the different ones are sorted. A table tells up to mostTableKeys
// different keys apart; keys beyond it are sorted once for each row, which gives the same ranks.
std::vector<std::uint32_t> keyRanks(const RecordTable& records, std::size_t entryCount, SortKey key,
                                    std::size_t mostTableKeys);

}  // namespace boardlst
