// Cleaning callers' text; see caller_text.h.
#include "intake/caller_text.h"

#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace boardlst {
namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kDel = 0x7f;
constexpr unsigned char kCodeMark = '@';
constexpr std::size_t kShortestCode = 2;  // characters between the two "@"
constexpr std::size_t kLongestCode = 12;

// The controls a terminal acts on rather than shows: bell, cursor moves, line and page ends,
// character set shifts, the cancel of a sequence, and delete.
constexpr bool isTerminalControl(unsigned char c) {
  return (c >= kBel && c <= 0x0f) || c == 0x18 || c == 0x1a || c == kDel;
}

constexpr bool isCodeCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ':';
}

constexpr std::array<bool, 256> kMayBeginCode = [] {
  std::array<bool, 256> begins{};
  for (unsigned c = 0; c < 256; ++c)
    begins[c] = c == kEsc || c == kCodeMark || isTerminalControl(static_cast<unsigned char>(c));
  return begins;
}();

unsigned char byteAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// Where the control sequence "ESC [" at start ends. A double-quoted string among the parameters
// (ESC [ 0;68;"DEL *.*";13p makes F10 type a command) belongs to it whatever it holds.
std::size_t controlSequenceEnd(std::string_view text, std::size_t start) {
  std::size_t i = start + 2;
  while (i < text.size()) {
    unsigned char c = byteAt(text, i);
    if (c == '"') {
      std::size_t close = text.find('"', i + 1);
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else if (c >= 0x20 && c <= 0x3f) {
      ++i;
    } else {
      break;
    }
  }
  if (i < text.size() && byteAt(text, i) >= 0x40 && byteAt(text, i) <= 0x7e)
    ++i;
  return i;
}

// Where the operating system command "ESC ]" at start (a window title, a colour, a clipboard
// write) ends: after BEL or "ESC \", or at the end of the answer.
std::size_t operatingSystemCommandEnd(std::string_view text, std::size_t start) {
  for (std::size_t i = start + 2; i < text.size(); ++i) {
    if (byteAt(text, i) == kBel)
      return i + 1;
    if (byteAt(text, i) == kEsc && i + 1 < text.size() && text[i + 1] == '\\')
      return i + 2;
  }
  return text.size();
}

// Where the escape sequence whose ESC is at start ends.
std::size_t escapeEnd(std::string_view text, std::size_t start) {
  if (start + 1 >= text.size())
    return text.size();
  switch (text[start + 1]) {
    case '[': return controlSequenceEnd(text, start);
    case ']': return operatingSystemCommandEnd(text, start);
    default: return start + 2;
  }
}

// Takes out the host-board code that the "@" just added to the end of cleaned closes, if any.
// A code cannot hold "@", so the only one that can end there begins at the "@" before. cleaned
// holds no code before the "@" is added, and taking one out leaves a piece of that code-free
// text, so it holds none afterwards either: a code that taking another out would join
// (@C@CLS@LS@) is caught when its own closing "@" comes, in the same single pass.
void takeOutClosedCode(NeutralisedText& result) {
  std::string& cleaned = result.text;
  std::size_t close = cleaned.size() - 1;
  std::size_t length = 0;
  while (length <= kLongestCode && length < close &&
         isCodeCharacter(byteAt(cleaned, close - 1 - length)))
    ++length;
  if (length < kShortestCode || length > kLongestCode || length == close ||
      byteAt(cleaned, close - 1 - length) != kCodeMark)
    return;
  std::size_t open = close - 1 - length;
  result.removed.push_back(cleaned.substr(open));
  cleaned.resize(open);
}

}  // namespace

bool mayHoldCallerCodes(std::string_view text) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Every answer is looked at, so 16 bytes at a time: a group without a byte below 32, "@" or
  // DEL is passed over whole; the first such byte of a group is asked about alone.
  while (i + 16 <= text.size()) {
    __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    __m128i below32 = _mm_cmpeq_epi8(_mm_min_epu8(group, _mm_set1_epi8(31)), group);
    __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(group, _mm_set1_epi8(kCodeMark)),
                                 _mm_cmpeq_epi8(group, _mm_set1_epi8(kDel)));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(below32, marks)));
    while (mask != 0) {
      if (kMayBeginCode[byteAt(text, i + static_cast<std::size_t>(std::countr_zero(mask)))])
        return true;
      mask &= mask - 1;
    }
    i += 16;
  }
#endif
  for (; i < text.size(); ++i) {
    if (kMayBeginCode[byteAt(text, i)])
      return true;
  }
  return false;
}

NeutralisedText neutralised(std::string_view text) {
  NeutralisedText result;
  result.text.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = byteAt(text, i);
    if (c == kEsc) {
      std::size_t end = escapeEnd(text, i);
      result.removed.emplace_back(text.substr(i, end - i));
      i = end;
      continue;
    }
    ++i;
    if (isTerminalControl(c)) {
      result.removed.emplace_back(1, static_cast<char>(c));
      result.text += ' ';
      continue;
    }
    result.text += static_cast<char>(c);
    if (c == kCodeMark)
      takeOutClosedCode(result);
  }
  return result;
}

}  // namespace boardlst
