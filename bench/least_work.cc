// A mark for the benchmark: the least an unsorted run does, done the plain way. The answer files
// are mapped, every line's end (a CR) is found with the C library's vectorised memchr, each
// line's first byte is looked at, and a file of the list's size is written in 64 KiB pieces.
// Nothing is kept and no list line is built, so a run of boardlst on the same files takes at
// least about this long unless it finds line ends faster than memchr does.
//
//   least_work LIST_BYTES OUTPUT ANSWER_FILE...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mapped_answers.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: least_work LIST_BYTES OUTPUT ANSWER_FILE...\n");
    return 2;
  }
  long long listBytes = std::atoll(argv[1]);
  long long lines = 0;
  long long recordEnds = 0;  // printed, so the search cannot be left out
  for (int a = 3; a < argc; ++a) {
    MappedAnswers answers(argv[a]);
    const char* at = answers.bytes();
    const char* end = at + answers.size();
    while (at < end) {
      ++lines;
      recordEnds += *at == '-';
      const void* cr = std::memchr(at, '\r', static_cast<std::size_t>(end - at));
      if (cr == nullptr)
        break;
      at = static_cast<const char*>(cr) + 2;  // CR LF
    }
  }
  int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) {
    std::perror(argv[2]);
    return 1;
  }
  std::vector<char> piece(64 * 1024, ' ');
  for (long long written = 0; written < listBytes;) {
    long long count = listBytes - written;
    if (count > static_cast<long long>(piece.size()))
      count = static_cast<long long>(piece.size());
    if (write(out, piece.data(), static_cast<std::size_t>(count)) != count) {
      std::perror(argv[2]);
      return 1;
    }
    written += count;
  }
  close(out);
  std::printf("%lld lines, %lld record ends\n", lines, recordEnds);
  return 0;
}
