// A mark for the benchmark: an unsorted run written for the benchmark's answer files and nothing
// else, as lean as a plain loop gets. The answer files are mapped; the control bytes of each 64
// bytes are found at once and every line end taken from that mask; the tag's number picks the
// field; each answer is copied in whole 16-byte pieces (short fields blank-padded by a mask, not
// a loop); each board's record line and info lines are built in place from fixed offsets; the
// list goes out in 128 KiB writes, padded at the end to the list's size.
//
// It keeps none of the rules the program keeps: lines must end in CR LF, there are no NULs, lone
// LFs or Ctrl-Zs, no answer is longer than 80 bytes, and nothing is checked, counted or said. So
// its time is what the list's own work costs on this machine, without any of the program's
// generality: a program that writes this list cannot expect to go much under it.
//
//   purpose_built LIST_BYTES OUTPUT INFO_LINES ANSWER_FILE...
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !defined(__SSE2__)
#error "purpose_built.cc is written for SSE2"
#endif
#include <emmintrin.h>

#include "mapped_answers.h"

namespace {

constexpr int kFields = 12;  // name, phone, software, baud, four flags, four info lines
constexpr int kFirstInfo = 8;
constexpr std::array<unsigned, kFields> kWidths = {24, 12, 18, 5, 1, 1, 1, 1, 69, 69, 69, 69};
constexpr std::size_t kSlot = 96;  // an answer is copied as five 16-byte pieces
constexpr std::size_t kAnswerColumn = 10;

struct Board {
  alignas(16) char slots[kFields][kSlot];
  std::array<unsigned char, kFields> lengths{};
  bool any = false;

  void clear() {
    lengths.fill(0);
    any = false;
    for (int f = 0; f < kFirstInfo; ++f)
      std::memset(slots[f], ' ', 32);
  }
};

class ListOut {
 public:
  ListOut(int fd, int infoLines) : fd_(fd), infoLines_(infoLines) {}

  void board(Board& b) {
    if (!b.any)
      return;
    if (size_ > sizeof(bytes_) - 1024)
      flush();
    rowB_ = !rowB_;
    put(rowB_ ? "@03@" : "@0B@", 4);
    // The slots are blank-padded, so padding costs nothing; the phone and the flags are not
    // padded, so the columns after them move.
    char* line = bytes_ + size_;
    std::memset(line, ' ', 96);
    std::memcpy(line, b.slots[0], 24);
    std::size_t column = 26;
    std::memcpy(line + column, b.slots[1], 16);
    column += b.lengths[1] + 2;
    std::memcpy(line + column, b.slots[2], 32);
    column += 18 + 2;
    std::memcpy(line + column, b.slots[3], 16);
    column += 5;
    for (int k = 0; k < 4; ++k) {
      column += 2;
      line[column] = b.slots[4 + k][0];
      column += b.lengths[static_cast<std::size_t>(4 + k)];
    }
    size_ += std::min<std::size_t>(column, 77);
    put("\r\n", 2);
    for (int k = 0; k < infoLines_; ++k) {
      put(k == 0 ? "@07@ Info -@0B@" : "@07@       @0B@", 15);
      std::memcpy(bytes_ + size_, b.slots[kFirstInfo + k], 80);
      size_ += std::min<std::size_t>(b.lengths[kFirstInfo + k], 72);
      put("\r\n", 2);
    }
    b.clear();
  }

  void padTo(long long listBytes) {
    flush();
    std::memset(bytes_, ' ', sizeof(bytes_));
    while (written_ < listBytes) {
      size_ = static_cast<std::size_t>(
          std::min<long long>(listBytes - written_, static_cast<long long>(sizeof(bytes_))));
      flush();
    }
  }

 private:
  void put(const char* piece, std::size_t count) {
    std::memcpy(bytes_ + size_, piece, count);
    size_ += count;
  }
  void flush() {
    if (write(fd_, bytes_, size_) != static_cast<ssize_t>(size_)) {
      std::perror("write");
      std::exit(1);
    }
    written_ += static_cast<long long>(size_);
    size_ = 0;
  }

  int fd_;
  int infoLines_;
  bool rowB_ = false;
  char bytes_[128 * 1024];
  std::size_t size_ = 0;
  long long written_ = 0;
};

// Bit i set when bytes[i] is below 32, for the 64 bytes from bytes.
std::uint64_t controlMask(const char* bytes) {
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    __m128i below32 = _mm_cmpeq_epi8(_mm_min_epu8(group, _mm_set1_epi8(31)), group);
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(below32)))
            << (16 * i);
  }
  return mask;
}

// Copies the answer into its slot: short fields blank-padded to 32 bytes, info lines as they come.
void store(Board& b, int field, const char* answer, unsigned length) {
  char* slot = b.slots[field];
  if (field < kFirstInfo) {
    const __m128i positions = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i count = _mm_set1_epi8(static_cast<char>(length));
    for (int half = 0; half < 2; ++half) {
      __m128i at = _mm_add_epi8(positions, _mm_set1_epi8(static_cast<char>(16 * half)));
      __m128i keep = _mm_cmplt_epi8(at, count);
      __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(answer + 16 * half));
      piece = _mm_or_si128(_mm_and_si128(keep, piece), _mm_andnot_si128(keep, _mm_set1_epi8(' ')));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(slot + 16 * half), piece);
    }
  } else {
    for (int piece = 0; piece < 5; ++piece)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(slot + 16 * piece),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(answer + 16 * piece)));
  }
  b.lengths[static_cast<std::size_t>(field)] = static_cast<unsigned char>(length);
  b.any = true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: purpose_built LIST_BYTES OUTPUT INFO_LINES ANSWER_FILE...\n");
    return 2;
  }
  std::array<signed char, 100> fieldOfTag{};
  fieldOfTag.fill(-1);
  for (int f = 0; f < kFirstInfo; ++f)
    fieldOfTag[static_cast<std::size_t>(9 + f)] = static_cast<signed char>(f);
  int infoLines = std::atoi(argv[3]);
  for (int k = 0; k < infoLines; ++k)
    fieldOfTag[static_cast<std::size_t>(24 + k)] = static_cast<signed char>(kFirstInfo + k);

  int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) {
    std::perror(argv[2]);
    return 1;
  }
  static ListOut list(out, infoLines);
  static Board board;
  board.clear();
  for (int a = 4; a < argc; ++a) {
    MappedAnswers answers(argv[a]);
    const char* bytes = answers.bytes();
    std::size_t size = answers.size();
    std::size_t block = 0;  // the 64 bytes whose control bytes mask holds
    std::uint64_t mask = controlMask(bytes);
    for (std::size_t at = 0; at < size;) {
      std::size_t end = size;
      for (;;) {
        std::size_t offset = at > block ? at - block : 0;
        std::uint64_t ahead = offset >= 64 ? 0 : mask & (~std::uint64_t{0} << offset);
        if (ahead != 0) {
          end = std::min(size, block + static_cast<std::size_t>(std::countr_zero(ahead)));
          break;
        }
        block += 64;
        if (block >= size)
          break;
        mask = controlMask(bytes + block);
      }
      const char* line = bytes + at;
      std::size_t length = end - at;
      if (line[0] == '-') {
        list.board(board);
      } else if (length >= 9 && std::memcmp(line, "[Ref:0", 6) == 0 && line[8] == ']') {
        unsigned tag =
            static_cast<unsigned>(line[6] - '0') * 10 + static_cast<unsigned>(line[7] - '0');
        int field = tag < 100 ? fieldOfTag[tag] : -1;
        if (field >= 0) {
          std::size_t answer = length > kAnswerColumn ? length - kAnswerColumn : 0;
          store(board, field, line + kAnswerColumn,
                static_cast<unsigned>(
                    std::min<std::size_t>(answer, kWidths[static_cast<std::size_t>(field)])));
        }
      }
      at = end + 2;  // past the CR LF
    }
    list.board(board);
  }
  list.padTo(std::atoll(argv[1]));
  close(out);
  return 0;
}
