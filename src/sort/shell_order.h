// The order of the boards after the pass-by-pass Shell sort, equal keys included, computed from
// their keys' ranks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boardlst {

// The final order of rows 1..entryCount: order[p] is the row that ends up at position p.
// ranks[row] is row's rank (see key_ranks.h). A pass whose chains are nearly in order first tries
// to sort them by insertion, giving up past insertionMovesPerBoard moves a position walked.
std::vector<std::uint32_t> shellOrder(const std::vector<std::uint32_t>& ranks,
                                      std::size_t entryCount, std::size_t insertionMovesPerBoard);

}  // namespace boardlst
