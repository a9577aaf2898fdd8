// The first places of boards; see first_places.h.
#include "check/first_places.h"

namespace boardlst {
namespace {

// A place packed in 64 bits: the answer file (a node's, below 1000) above a 48-bit line number.
constexpr int kLineBits = 48;
constexpr std::uint64_t kLineMask = (std::uint64_t{1} << kLineBits) - 1;

std::uint64_t packed(BoardPlace place) {
  return (static_cast<std::uint64_t>(place.answerFile) << kLineBits) | (place.line & kLineMask);
}

BoardPlace unpacked(std::uint64_t place) {
  return {static_cast<std::size_t>(place >> kLineBits), place & kLineMask};
}

// The first slot to look at for key among 2^bits: the high bits of key times the golden ratio,
// which spreads keys that differ only in some of their bits over the whole table.
std::size_t slotOf(std::uint64_t key, int bits) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - bits));
}

}  // namespace

bool FirstPlaces::addFirst(std::uint64_t key, BoardPlace place, BoardPlace& first) {
  if (key == 0)
    key = 1;
  if ((used_ + 1) * 4 > slots_.size() * 3)
    grow();
  std::size_t mask = slots_.size() - 1;
  for (std::size_t at = slotOf(key, bits_);; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.key == key) {
      first = unpacked(slot.place);
      return false;
    }
    if (slot.key == 0) {
      slot = {key, packed(place)};
      ++used_;
      return true;
    }
  }
}

void FirstPlaces::grow() {
  std::vector<Slot> old = std::move(slots_);
  bits_ = old.empty() ? 10 : bits_ + 1;
  slots_.assign(std::size_t{1} << bits_, Slot{});
  std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == 0)
      continue;
    std::size_t at = slotOf(slot.key, bits_);
    while (slots_[at].key != 0)
      at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace boardlst
