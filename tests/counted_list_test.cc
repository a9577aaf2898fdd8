// The dry run's list, counted instead of kept: its line count and size must be those of the
// bytes written, however the writes fall on the bytes it lets go of, and a write over its last
// bytes (a Ctrl-Z written over, as appending does) must count as the bytes it leaves.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "check/counted_list_file.h"

namespace boardlst::testing {
namespace {

std::uint64_t crLfLines(const std::string& bytes) {
  std::uint64_t lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++lines;
  return lines;
}

TEST(CountedList, CountsTheLinesOfEveryByteWrittenAndKeepsItsEnd) {
  auto list = std::make_shared<CountedList>();
  CountedListFile file(list);
  std::string reference;
  std::mt19937 random(7);
  int writes = 0;
  // Pieces of every length, mostly CRs and LFs, so many a CR LF falls on the point where older
  // bytes are let go of; now and then the last bytes are written over.
  while (reference.size() < 1'000'000) {
    std::string piece(random() % 3000, 'x');
    for (char& c : piece)
      c = "\r\n\r\na"[random() % 5];
    std::uint64_t offset = reference.size();
    if (random() % 4 == 0 && reference.size() > 128)
      offset -= random() % 128;
    ASSERT_TRUE(file.writeAt(offset, piece.data(), piece.size()).ok());
    auto at = static_cast<std::size_t>(offset);
    if (reference.size() < at + piece.size())
      reference.resize(at + piece.size());
    reference.replace(at, piece.size(), piece);
    ASSERT_EQ(list->size, reference.size());
    // A count gone wrong stays wrong: no need to count every time.
    if (++writes % 16 == 0) {
      ASSERT_EQ(list->lines(), crLfLines(reference)) << "after " << reference.size() << " bytes";
    }
  }
  char tail[128];
  std::size_t got = 0;
  ASSERT_TRUE(file.readAt(reference.size() - 128, tail, sizeof tail, got).ok());
  EXPECT_EQ(std::string(tail, got), reference.substr(reference.size() - 128));
  EXPECT_FALSE(file.writeAt(0, "x", 1).ok()) << "the start is gone: a write there is refused";
  EXPECT_EQ(list->lines(), crLfLines(reference));
}

}  // namespace
}  // namespace boardlst::testing
