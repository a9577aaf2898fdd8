// The Shell sort's order; see shell_order.h.
//
// The order must be the one the pass-by-pass Shell sort gives, equal keys included, but without
// its quadratic cost on unlucky inputs. Each pass with gap g is an insertion sort of every chain
// of positions i, i+g, i+2g, ... that moves a board only past boards it is strictly out of order
// with: a stable sort of that chain. So every pass here sorts each chain by (key, place in the
// chain), which is the same thing:
// - keys are first replaced by their ranks among all keys (one sort of the different texts), so
//   the passes compare integers, and rank and place pack into one 64-bit number;
// - after a pass with gap 2h, every chain of gap h is two sorted chains of gap 2h interleaved,
//   and sorting it is a merge of the two, in linear time; other passes sort their chains;
// - the boards themselves move once, at the end.
#include "sort/shell_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace boardlst {
namespace {

// Sorts one chain, given as (rank << 32 | place in the chain) numbers gathered in place order.
// Ranks have at most rankBits bits. Since the places already rise, a stable sort by rank alone
// gives the chain's order: for long chains that is a counting sort by each 11 bits of the rank
// (two passes for a million different keys), in time linear in the chain; short ones are
// compared.
void sortChain(std::vector<std::uint64_t>& chain, unsigned rankBits,
               std::vector<std::uint64_t>& scratch) {
  if (std::is_sorted(chain.begin(), chain.end()))
    return;
  constexpr std::size_t kShortChain = 2048;
  if (chain.size() < kShortChain) {
    std::sort(chain.begin(), chain.end());
    return;
  }
  constexpr unsigned kDigitBits = 11;
  constexpr std::uint64_t kDigitMask = (std::uint64_t{1} << kDigitBits) - 1;
  scratch.resize(chain.size());
  for (unsigned shift = 32; shift < 32 + rankBits; shift += kDigitBits) {
    std::array<std::size_t, kDigitMask + 1> next{};
    for (std::uint64_t board : chain)
      ++next[board >> shift & kDigitMask];
    std::size_t start = 0;
    for (std::size_t& slot : next)
      start += std::exchange(slot, start);
    for (std::uint64_t board : chain)
      scratch[next[board >> shift & kDigitMask]++] = board;
    chain.swap(scratch);
  }
}

// Sorts every chain of the gap whose even and odd places are each in order already (chains of
// the gap twice as large), from `from` into the same positions of `to`: one merge of the two
// runs of each chain, on equal ranks the board at the earlier position first, as in the chain's
// stable sort. The chains are merged side by side: position p takes the next board of the chain
// p belongs to, and each chain's two runs are read near p, so memory is read and written once,
// in order.
void mergeChainsSideBySide(const std::vector<std::uint64_t>& from, std::vector<std::uint64_t>& to,
                           std::size_t gap, std::size_t entryCount) {
  struct Runs {
    std::size_t even, odd;  // the next position of each sorted run of the chain
  };
  std::vector<Runs> next(gap);
  for (std::size_t c = 0; c < gap; ++c)
    next[c] = {1 + c, 1 + c + gap};
  std::size_t stride = 2 * gap;
  constexpr std::uint64_t kRank = ~std::uint64_t{0} << 32;
  for (std::size_t base = 1; base <= entryCount; base += gap) {
    std::size_t chains = std::min(gap, entryCount - base + 1);
    for (std::size_t c = 0; c < chains; ++c) {
      Runs& runs = next[c];
      // Each run's next board as rank << 32 | position: the smaller goes first, so on equal
      // ranks the board at the earlier position does. A run that has ended counts as largest.
      // Which run gives the next board cannot be foreseen, so it is chosen without a branch.
      std::uint64_t evenKey =
          runs.even <= entryCount ? (from[runs.even] & kRank) | runs.even : ~std::uint64_t{0};
      std::uint64_t oddKey =
          runs.odd <= entryCount ? (from[runs.odd] & kRank) | runs.odd : ~std::uint64_t{0};
      bool takeOdd = oddKey < evenKey;
      to[base + c] = from[takeOdd ? runs.odd : runs.even];
      runs.even += takeOdd ? 0 : stride;
      runs.odd += takeOdd ? stride : 0;
    }
  }
}

// Sorts every chain of the gap in at by insertion, as the Shell sort itself does, while the
// boards moved stay within movesPerBoard places a position walked (after a head start, so that a
// few early moves do not end it). After the passes before, the chains of the small gaps are
// nearly in order, and this is then one walk along the positions instead of gathering, sorting
// and scattering every chain; where they are not, it gives up early. False when it gave up: what
// it did so far kept the equal ranks of every chain in their order, so sorting the chains from
// there gives what sorting them from the start gives.
bool sortChainsByInsertion(std::vector<std::uint64_t>& at, std::size_t gap, std::size_t entryCount,
                           std::size_t movesPerBoard) {
  constexpr std::size_t kHeadStart = 1024;
  std::size_t moves = 0;
  for (std::size_t i = 1 + gap; i <= entryCount; ++i) {
    std::uint64_t board = at[i];
    std::uint64_t rank = board >> 32;
    std::size_t j = i;
    // Only past boards of a larger rank, so equal ranks keep their order.
    for (; j > gap && at[j - gap] >> 32 > rank; j -= gap)
      at[j] = at[j - gap];
    at[j] = board;
    moves += (i - j) / gap;
    if (moves > movesPerBoard * (i + kHeadStart))
      return false;
  }
  return true;
}

// Sorts every chain of the gap in at by gathering it, sorting it (sortChain) and putting it
// back. Neighbouring chains are taken together, so that going along them reads and writes whole
// cache lines instead of one number from each. The buffers are kept from pass to pass.
class ChainGatherer {
 public:
  explicit ChainGatherer(unsigned rankBits) : rankBits_(rankBits) {}

  void sortChains(std::vector<std::uint64_t>& at, std::size_t gap, std::size_t entryCount) {
    for (std::size_t first = 1; first <= gap; first += kChainsAtOnce) {
      std::size_t count = std::min(kChainsAtOnce, gap - first + 1);
      for (std::size_t c = 0; c < count; ++c) {
        chains_[c].clear();
        rows_[c].clear();
      }
      for (std::size_t base = first; base <= entryCount; base += gap) {
        for (std::size_t c = 0; c < count && base + c <= entryCount; ++c) {
          std::uint64_t board = at[base + c];
          chains_[c].push_back(board >> 32 << 32 | chains_[c].size());
          rows_[c].push_back(static_cast<std::uint32_t>(board));
        }
      }
      for (std::size_t c = 0; c < count; ++c)
        sortChain(chains_[c], rankBits_, scratch_);
      std::size_t place = 0;
      for (std::size_t base = first; base <= entryCount; base += gap, ++place) {
        for (std::size_t c = 0; c < count && base + c <= entryCount; ++c) {
          std::uint64_t board = chains_[c][place];
          at[base + c] = board >> 32 << 32 | rows_[c][static_cast<std::uint32_t>(board)];
        }
      }
    }
  }

 private:
  static constexpr std::size_t kChainsAtOnce = 8;
  unsigned rankBits_;
  std::array<std::vector<std::uint64_t>, kChainsAtOnce> chains_;  // rank << 32 | place
  std::array<std::vector<std::uint32_t>, kChainsAtOnce> rows_;
  std::vector<std::uint64_t> scratch_;
};

}  // namespace

std::vector<std::uint32_t> shellOrder(const std::vector<std::uint32_t>& ranks,
                                      std::size_t entryCount, std::size_t insertionMovesPerBoard) {
  // at[p]: rank << 32 | row of the board at position p.
  std::vector<std::uint64_t> at(entryCount + 1);
  for (std::size_t p = 1; p <= entryCount; ++p)
    at[p] = std::uint64_t{ranks[p]} << 32 | p;
  std::vector<std::uint64_t> merged;  // where a merge pass puts the positions
  ChainGatherer gatherer(static_cast<unsigned>(
      std::bit_width(*std::max_element(ranks.begin() + 1, ranks.begin() + entryCount + 1))));
  std::size_t previousGap = 0;
  for (std::size_t gap = (entryCount + 1) / 2; gap > 0; previousGap = gap, gap /= 2) {
    if (previousGap == 2 * gap) {
      merged.resize(entryCount + 1);
      mergeChainsSideBySide(at, merged, gap, entryCount);
      at.swap(merged);
      continue;
    }
    if (!sortChainsByInsertion(at, gap, entryCount, insertionMovesPerBoard))
      gatherer.sortChains(at, gap, entryCount);
  }
  std::vector<std::uint32_t> order(entryCount + 1);
  for (std::size_t p = 1; p <= entryCount; ++p)
    order[p] = static_cast<std::uint32_t>(at[p]);
  return order;
}

}  // namespace boardlst
