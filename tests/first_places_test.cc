// The table of boards met: every key added once is found again with its place, through the
// table's growth, and a key never added is never taken for one that was.
#include <gtest/gtest.h>

#include <cstdint>

#include "check/first_places.h"

namespace boardlst::testing {
namespace {

TEST(FirstPlaces, FindsEveryBoardMetBeforeWithItsPlace) {
  FirstPlaces places;
  BoardPlace first;
  // Keys that share their low bits crowd the same slots; 0 is a key like any other.
  auto key = [](std::uint64_t n) { return n * 0x10000; };
  for (std::uint64_t n = 0; n < 100'000; ++n)
    ASSERT_TRUE(places.addFirst(key(n), {n % 999, n * 3 + (std::uint64_t{1} << 40)}, first)) << n;
  for (std::uint64_t n = 0; n < 100'000; n += 7) {
    ASSERT_FALSE(places.addFirst(key(n), {1, 1}, first)) << n;
    EXPECT_EQ(first.answerFile, n % 999);
    EXPECT_EQ(first.line, n * 3 + (std::uint64_t{1} << 40));
  }
  EXPECT_TRUE(places.addFirst(key(100'000), {0, 5}, first));
  places.clear();
  EXPECT_TRUE(places.addFirst(key(7), {0, 1}, first)) << "cleared, the table starts anew";
}

}  // namespace
}  // namespace boardlst::testing
