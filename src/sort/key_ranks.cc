// The ranking of the sort keys; see key_ranks.h.
#include "sort/key_ranks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "intake/record_table.h"
#include "sort/record_sort.h"

namespace boardlst {
namespace {

// The first 24 bytes of a text as three numbers whose order is the texts' order whenever they
// differ (a missing byte counts as 0, and a shorter text is the smaller). Every field the reader
// stores fits in them, so the sort of the keys seldom has to read the texts themselves.
constexpr std::size_t kLeadingBytes = 24;
using LeadingBytes = std::array<std::uint64_t, kLeadingBytes / 8>;

LeadingBytes leadingBytes(std::string_view text) {
  char bytes[kLeadingBytes] = {};
  if (!text.empty())
    std::memcpy(bytes, text.data(), std::min(text.size(), kLeadingBytes));
  LeadingBytes leading;
  for (std::size_t part = 0; part < leading.size(); ++part) {
    std::uint64_t word;
    std::memcpy(&word, bytes + 8 * part, 8);
    // The first byte is the most significant one.
    if constexpr (std::endian::native == std::endian::little)
      word = __builtin_bswap64(word);
    leading[part] = word;
  }
  return leading;
}

// Negative, zero or positive as a's leading bytes come before, equal or after b's.
int compareLeading(const LeadingBytes& a, const LeadingBytes& b) {
  for (std::size_t part = 0; part < a.size(); ++part) {
    if (a[part] != b[part])
      return a[part] < b[part] ? -1 : 1;
  }
  return 0;
}

// A key as the ranking sorts it: its leading bytes, its size, and the row it was first met in.
struct KeyEntry {
  LeadingBytes leading;
  std::uint32_t size;
  std::uint32_t row;
};

// Negative, zero or positive as a's key comes before, equals or comes after b's.
struct KeyOrder {
  const RecordTable& records;
  SortKey key;

  int operator()(const KeyEntry& a, const KeyEntry& b) const {
    if (int order = compareLeading(a.leading, b.leading); order != 0)
      return order;
    // Texts that fit their leading bytes are whole in them; only the length is left.
    if (a.size <= kLeadingBytes && b.size <= kLeadingBytes)
      return a.size == b.size ? 0 : a.size < b.size ? -1 : 1;
    // Byte-wise on unsigned codes, as compareTexts.
    return sortText(records, a.row, key).compare(sortText(records, b.row, key));
  }
};

// Keys often differ in a few bits only (phone numbers in their last digits): every bit of every
// word is spread over the low bits that pick a slot (the last steps are MurmurHash3's).
std::uint64_t hashOf(const KeyEntry& entry) {
  std::uint64_t hash = entry.size;
  for (std::uint64_t word : entry.leading)
    hash = (hash ^ word) * 0x9E3779B97F4A7C15;
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCD;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53;
  return hash ^ hash >> 33;
}

// The keys of the rows to be sorted, each different key once as long as keys repeat. A hash
// table (open addressing, at most half full) finds a key met before; it stays small enough for
// the processor's cache, and once full it takes no more keys: those it does not hold are then
// kept once for each row, as they would be without it.
class KeyCollection {
 public:
  // Holds up to mostKeys different keys (rounded up to a power of two).
  KeyCollection(KeyOrder order, std::size_t rows, std::size_t mostKeys)
      : order_(order), mostSlots_(2 * std::bit_ceil(std::max<std::size_t>(mostKeys, 1))) {
    keys_.reserve(rows);
    slots_.assign(std::min<std::size_t>(1024, mostSlots_), kFree);
  }

  // The index in keys() of the key of the next row.
  std::uint32_t add(const KeyEntry& entry) {
    ++rows_;
    std::size_t slot = lookingUp_ ? slotOf(entry) : 0;
    if (lookingUp_ && slots_[slot] != kFree)
      return slots_[slot];
    auto index = static_cast<std::uint32_t>(keys_.size());
    keys_.push_back(entry);
    if (lookingUp_ && 2 * taken_ < slots_.size()) {
      slots_[slot] = index;
      if (2 * ++taken_ == slots_.size())
        grow();
    }
    return index;
  }
  std::vector<KeyEntry>& keys() { return keys_; }

 private:
  static constexpr std::uint32_t kFree = ~std::uint32_t{0};

  std::size_t slotOf(const KeyEntry& entry) const {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hashOf(entry) & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == kFree || order_(keys_[slots_[slot]], entry) == 0)
        return slot;
    }
  }
  void grow() {
    if (slots_.size() >= mostSlots_) {
      // Full. Looking up pays only while keys repeat: each key met twice so far.
      lookingUp_ = rows_ >= 2 * keys_.size();
      return;
    }
    slots_.assign(2 * slots_.size(), kFree);
    for (std::uint32_t k = 0; k < keys_.size(); ++k)
      slots_[slotOf(keys_[k])] = k;
  }

  KeyOrder order_;
  std::size_t mostSlots_;
  std::vector<KeyEntry> keys_;
  std::vector<std::uint32_t> slots_;  // indexes in keys_, kFree where none
  std::size_t taken_ = 0;
  std::size_t rows_ = 0;
  bool lookingUp_ = true;
};

}  // namespace

std::vector<std::uint32_t> keyRanks(const RecordTable& records, std::size_t entryCount, SortKey key,
                                    std::size_t mostTableKeys) {
  KeyOrder order{records, key};
  KeyCollection collection(order, entryCount, mostTableKeys);
  std::vector<std::uint32_t> ranks(entryCount + 1);  // first the index of the row's key
  for (std::size_t row = 1; row <= entryCount; ++row) {
    std::string_view text = sortText(records, row, key);
    ranks[row] = collection.add({leadingBytes(text), static_cast<std::uint32_t>(text.size()),
                                 static_cast<std::uint32_t>(row)});
  }
  std::vector<KeyEntry>& keys = collection.keys();
  std::sort(keys.begin(), keys.end(),
            [&](const KeyEntry& a, const KeyEntry& b) { return order(a, b) < 0; });
  std::vector<std::uint32_t> rankOf(keys.size());  // by the index of the key
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0 && order(keys[i - 1], keys[i]) != 0)
      ++rank;
    // The row a key was first met in holds the key's index.
    rankOf[ranks[keys[i].row]] = rank;
  }
  for (std::size_t row = 1; row <= entryCount; ++row)
    ranks[row] = rankOf[ranks[row]];
  if (isDescending(key)) {
    for (std::uint32_t& r : ranks)
      r = rank - r;
  }
  return ranks;
}

}  // namespace boardlst
