// Line reading; see text_reader.h.
#include "run/text_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "run/text.h"

namespace boardlst {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kViewSize = 1024 * 1024;  // a window of a large file (see refill())

bool isSpecial(char c) {
  return c == kCr || c == kLf || c == kNul || c == kCtrlZ;
}

// The number of ordinary bytes at the start of bytes[0..size): the run ends at the first CR, LF,
// NUL or Ctrl-Z. All four lie below 32, so the bytes are looked at many at a time: a group with
// no byte below 32 is passed over whole, and in one with such a byte, the first one is found
// from a mask. This is where a run spends its time reading.
std::size_t ordinaryRun(const char* bytes, std::size_t size) {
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
    if (isSpecial(bytes[n]))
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
  while (n < size && !isSpecial(bytes[n]))
    ++n;
  return n;
}
}  // namespace

Status TextReader::open(FileSystem& fileSystem, const std::string& name) {
  close();
  nameMatch_ = NameMatch{NameMatch::Kind::exact, name, {}, {}};
  Status status = fileSystem.openForReading(name, file_);
  if (status.notFound() && !name.empty()) {
    nameMatch_ = matchIgnoringCase(fileSystem, name);
    if (nameMatch_.kind == NameMatch::Kind::caseVariant)
      status = fileSystem.openForReading(nameMatch_.name, file_);
  }
  if (!status.ok())
    file_.reset();
  openStatus_ = status;
  return status;
}

void TextReader::close() {
  file_.reset();
  buffer_.reset();
  bytes_ = nullptr;
  viewing_ = true;
  position_ = filled_ = 0;
  endReached_ = false;
  lineEnds_ = {};
  linesRead_ = 0;
  loadedBefore_ = 0;
}

bool TextReader::refill() {
  if (!file_ || endReached_)
    return false;
  loadedBefore_ += filled_;
  position_ = filled_ = 0;
  // A large file is looked at where the system keeps it, a window at a time, so its bytes are
  // not copied; whatever cannot be shown so is read into the buffer.
  if (viewing_) {
    std::string_view window;
    if (file_->view(kViewSize, window).ok() && !window.empty()) {
      bytes_ = window.data();
      filled_ = window.size();
      return true;
    }
    viewing_ = false;
  }
  // Not cleared: a read fills what is used, and clearing 64 KiB for every file opened is a
  // cost a run over a few small files notices.
  if (!buffer_)
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  std::size_t got = 0;
  Status status = file_->read(buffer_.get(), kBufferSize, got);
  bytes_ = buffer_.get();
  filled_ = status.ok() ? got : 0;
  return filled_ > 0;
}

int TextReader::peekByte() {
  if (position_ == filled_ && !refill())
    return -1;
  return static_cast<unsigned char>(bytes_[position_]);
}

bool TextReader::readLine(std::string_view& line) {
  if (atEnd())
    return false;
  // Nearly every line lies whole in the buffer and ends in CR LF, CR or Ctrl-Z with its end in
  // the buffer too: it is viewed where it is. Anything else takes the copying way.
  const char* start = bytes_ + position_;
  std::size_t length = ordinaryRun(start, filled_ - position_);
  std::size_t end = position_ + length;
  if (length <= kMaxTextLength && end + 1 < filled_) {
    char c = bytes_[end];
    if (c == kCr) {
      position_ = end + 1;
      if (bytes_[position_] == kLf) {
        ++position_;
        ++lineEnds_.crLf;
      } else {
        ++lineEnds_.cr;
      }
      ++linesRead_;
      line = {start, length};
      return true;
    }
    if (c == kCtrlZ) {
      position_ = end + 1;
      endReached_ = true;
      ++linesRead_;
      line = {start, length};
      return true;
    }
  }
  if (!readLine(copied_))
    return false;
  line = copied_;
  return true;
}

bool TextReader::readLine(std::string& line) {
  if (atEnd())
    return false;
  ++linesRead_;  // past the end test, a line is always given
  line.clear();
  auto append = [&line](const char* from, std::size_t count) {
    std::size_t room = kMaxTextLength - line.size();
    line.append(from, count < room ? count : room);
  };
  for (;;) {
    if (position_ == filled_ && !refill()) {
      endReached_ = true;  // the physical end ends the last line
      return true;
    }
    // Take the run of ordinary bytes in one piece; a run that reaches the end of the buffer goes
    // on in the next load.
    std::size_t start = position_;
    position_ += ordinaryRun(bytes_ + position_, filled_ - position_);
    append(bytes_ + start, position_ - start);
    if (position_ == filled_)
      continue;
    char c = bytes_[position_++];
    if (c == kCtrlZ) {
      endReached_ = true;  // nothing after a Ctrl-Z is ever read
      return true;
    }
    if (c == kCr) {
      if (peekByte() == kLf) {
        ++position_;
        ++lineEnds_.crLf;
      } else {
        ++lineEnds_.cr;
      }
      return true;
    }
    if (c == kLf) {
      ++lineEnds_.lf;
      // A lone LF belongs to the text, and so does a CR right behind it.
      char pair[2] = {kLf, kCr};
      bool crFollows = peekByte() == kCr;
      if (crFollows)
        ++position_;
      append(pair, crFollows ? 2 : 1);
    }
    // NUL is dropped.
  }
}

}  // namespace boardlst
