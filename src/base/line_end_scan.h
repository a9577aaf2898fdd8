// The line reader's scan for the next line control: the bytes up to the next CR, LF, NUL or
// Ctrl-Z are taken in one piece. Kept inline, as the line reader's fast path is: it runs for
// every line.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/text.h"

namespace boardlst {

// The bytes that end a line's ordinary run: line ends, a dropped NUL and the end of the file.
inline bool isLineControl(char c) {
  return c == kCr || c == kLf || c == kNul || c == kCtrlZ;
}

// The number of ordinary bytes at the start of bytes[0..size): the run ends at the first CR, LF,
// NUL or Ctrl-Z. All four lie below 32, so the bytes are looked at many at a time: a group with
// no byte below 32 is passed over whole, and in one with such a byte, the first one is found
// from a mask. This is where a run spends its time reading.
inline std::size_t bytesBeforeLineControl(const char* bytes, std::size_t size) {
  std::size_t n = 0;
#if defined(__SSE2__)
  while (n + 16 <= size) {
    __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + n));
    // A byte is below 32 when the smaller of it and 31 is itself (unsigned).
    __m128i below32 = _mm_cmpeq_epi8(_mm_min_epu8(group, _mm_set1_epi8(31)), group);
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(below32));
    if (mask == 0) {
      n += 16;
      continue;
    }
    n += static_cast<std::size_t>(std::countr_zero(mask));
    if (isLineControl(bytes[n]))
      return n;
    ++n;  // a tab, or another code below 32 that ends nothing
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  for (; n + 8 <= size; n += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + n, 8);
    std::uint64_t below32 = (word - kOnes * 32) & ~word & kHighBits;
    if (below32 != 0) {
      if constexpr (std::endian::native == std::endian::little)
        n += static_cast<std::size_t>(std::countr_zero(below32)) / 8;
      break;
    }
  }
  while (n < size && !isLineControl(bytes[n]))
    ++n;
  return n;
}
}  // namespace boardlst
