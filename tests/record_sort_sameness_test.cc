// The record sort must put boards in the order of the plain pass-by-pass Shell sort, equal keys
// included: that order is part of the list. The program gets it faster (ranks, merges, rows moved
// once); these tests hold it to the plain version below on many random tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "intake/record_table.h"
#include "sort/record_sort.h"

namespace boardlst {
namespace {

// The compared text of a board, for keys 1 to 9.
std::string keyText(const BoardRecord& board, int key) {
  switch (key) {
    case 1: return board.bbsName;
    case 2: return board.phone;
    case 3: return board.software;
    case 4: return board.baud;
    case 5: return board.phone.size() >= 5 ? board.phone.substr(4, 3) : "";
    case 6: return board.flag1;
    case 7: return board.flag2;
    case 8: return board.flag3;
    default: return board.flag4;
  }
}

// Byte-wise on unsigned codes; a text that begins another is the smaller.
bool lessThan(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The Shell sort as written down: gap (n+1)/2 halved to 1; for every p from gap+1 to n, walk back
// from j = p-gap, exchanging while the pair (j, j+gap) is out of order. Keys 1-5 are in order
// when upper <= lower, keys 6-9 when upper >= lower. rows[0] is not used.
void plainShellSort(std::vector<BoardRecord>& rows, int n, int key) {
  for (int gap = (n + 1) / 2; gap > 0; gap /= 2) {
    for (int p = gap + 1; p <= n; ++p) {
      for (int j = p - gap; j >= 1; j -= gap) {
        std::string upper = keyText(rows[j], key);
        std::string lower = keyText(rows[j + gap], key);
        bool inOrder = key <= 5 ? !lessThan(lower, upper) : !lessThan(upper, lower);
        if (inOrder)
          break;
        std::swap(rows[j], rows[j + gap]);
      }
    }
  }
}

std::string pick(std::mt19937& random, const std::vector<std::string>& choices) {
  return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

// A board with few different values per field, so equal keys are many; info1 names the board.
BoardRecord randomBoard(std::mt19937& random, int id) {
  BoardRecord board;
  // Names that agree in their first sixteen characters, and some longer than the 24 a name keeps
  // (sortRows takes any text).
  board.bbsName = pick(random, {"", "A", "B", "AB", "ABC", "a", "Z", "\xC4", "The Cove", "The C",
                                "Lighthouse Harbor", "Lighthouse Harbor Lights",
                                "Lighthouse Harbor Light", "Lighthouse Harbo", "Lighthouse HarboA",
                                "Lighthouse Harbor Lights West", "Lighthouse Harbor Lights East"});
  // Phones of every length up to 12, so the prefix (characters 5 to 7) is often short or empty.
  std::string digits = "508-555-0143";
  board.phone = digits.substr(0, std::uniform_int_distribution<std::size_t>(0, 12)(random));
  if (!board.phone.empty() && random() % 2)
    board.phone[random() % board.phone.size()] = '6';
  board.software = pick(random, {"", "PCBench", "PCBench 15.2", "Wildfox!", "pcboard"});
  board.baud = pick(random, {"", "300", "2400", "14400", "9600", "2400 "});
  board.flag1 = pick(random, {"", "Y", "N", "y"});
  board.flag2 = pick(random, {"", "Y", "N"});
  board.flag3 = pick(random, {"Y", "N", "\xFF"});
  board.flag4 = pick(random, {"", "N"});
  board.info1 = "board " + std::to_string(id);
  board.info4 = std::to_string(id * 7);
  return board;
}

void fill(RecordTable& table, const std::vector<BoardRecord>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    table.row(i) = rows[i];
}

// Every field, so a board that lost its own info lines or flags would show.
std::vector<std::string> describe(const BoardRecord& board) {
  return {board.bbsName, board.phone, board.software, board.baud,  board.flag1, board.flag2,
          board.flag3,   board.flag4, board.info1,    board.info2, board.info3, board.info4};
}

// The sort as the program tunes it, and with its tables and budgets so small that it takes every
// other way too: the insertion that sorts nearly ordered chains giving up part of the way or at
// once (the chains' sort then starts from what it left), and the ranking's table of different
// keys full after a few (the keys beyond it ranked once for each row).
const std::vector<SortTuning> kTunings = {{}, {1, 4}, {0, 1}};

void expectSameOrder(const std::vector<BoardRecord>& rows, int n, int key, unsigned seed,
                     const std::vector<SortTuning>& tunings = kTunings) {
  SCOPED_TRACE("key " + std::to_string(key) + ", " + std::to_string(n) + " boards, seed " +
               std::to_string(seed));
  std::vector<BoardRecord> expected = rows;
  plainShellSort(expected, n, key);
  for (const SortTuning& tuning : tunings) {
    RecordTable table;
    fill(table, rows);
    sortRows(table, static_cast<std::size_t>(n), static_cast<SortKey>(key), tuning);
    // Row 0 and the rows above n are part of the check: they must not change.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(describe(table.row(i)), describe(expected[i]))
          << "row " << i << ", insertion moves per board " << tuning.insertionMovesPerBoard
          << ", table keys " << tuning.mostTableKeys;
    }
  }
}

TEST(RecordSortSameness, KnownCaseOfEqualNames) {
  std::vector<BoardRecord> rows(5);
  const char* names[] = {"B", "A", "A", "A"};
  for (int i = 1; i <= 4; ++i) {
    rows[i].bbsName = names[i - 1];
    rows[i].phone = std::to_string(i);
  }
  RecordTable table;
  fill(table, rows);
  sortRows(table, 4, byName);
  std::vector<std::string> order;
  for (std::size_t i = 1; i <= 4; ++i)
    order.push_back(table.row(i).bbsName + table.row(i).phone);
  EXPECT_EQ(order, (std::vector<std::string>{"A3", "A2", "A4", "B1"}));
}

TEST(RecordSortSameness, RandomTablesOfEverySizeUpTo300) {
  for (int n = 0; n <= 300; ++n) {
    for (int key = 1; key <= 9; ++key) {
      unsigned seed = static_cast<unsigned>(n * 10 + key);
      std::mt19937 random(seed);
      std::vector<BoardRecord> rows;
      for (int i = 0; i <= n + 2; ++i)
        rows.push_back(randomBoard(random, i));
      expectSameOrder(rows, n, key, seed);
    }
  }
}

// Sizes around powers of two, where the gaps change between even and odd, and larger ones.
TEST(RecordSortSameness, RandomLargerTables) {
  for (int n : {511, 512, 513, 1023, 1024, 1025, 3000, 4097, 6143}) {
    for (int key = 1; key <= 9; ++key) {
      unsigned seed = static_cast<unsigned>(n + key);
      std::mt19937 random(seed);
      std::vector<BoardRecord> rows;
      for (int i = 0; i <= n; ++i)
        rows.push_back(randomBoard(random, i));
      expectSameOrder(rows, n, key, seed);
    }
  }
}

// Thousands of different names (and some repeated), at sizes whose last passes sort chains of
// thousands of boards: long chains are sorted by the digits of their ranks, more than one here.
TEST(RecordSortSameness, ThousandsOfDifferentNames) {
  for (int n : {7000, 14000}) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::vector<BoardRecord> rows(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
      rows[i].bbsName = "Board " + std::to_string(random() % 6000);
      rows[i].info1 = std::to_string(i);
    }
    expectSameOrder(rows, n, byName, static_cast<unsigned>(n));
  }
}

// More different names than the ranking's table of keys holds (64 here): the names it does not
// hold are ranked once for each board, and equal ones must still share a rank. Once with every
// name met twice in a row from the start (the table goes on finding names when full), once with
// every name new until then and repeats after (the table stops looking).
TEST(RecordSortSameness, MoreDifferentNamesThanTheKeyTableHolds) {
  constexpr int kNames = 200;
  for (bool repeatedFromTheStart : {true, false}) {
    std::mt19937 random(kNames);
    std::vector<int> ids(kNames);
    for (int i = 0; i < kNames; ++i)
      ids[i] = i;
    std::shuffle(ids.begin(), ids.end(), random);
    std::vector<int> names;
    for (int id : ids) {
      names.push_back(id);
      if (repeatedFromTheStart)
        names.push_back(id);
    }
    if (!repeatedFromTheStart) {
      for (int i = 0; i < kNames / 2; ++i)
        names.push_back(static_cast<int>(random() % kNames));
    }
    std::vector<BoardRecord> rows(names.size() + 1);
    for (std::size_t i = 1; i < rows.size(); ++i) {
      rows[i].bbsName = "Board " + std::to_string(names[i - 1]);
      rows[i].info1 = std::to_string(i);
    }
    expectSameOrder(rows, static_cast<int>(names.size()), byName, kNames, {{4, 64}});
  }
}

// Larger names at odd positions and smaller ones at even positions: with a power of two boards
// no pass but the last compares the two halves.
TEST(RecordSortSameness, InterleavedNames) {
  for (int n : {8, 64, 1024, 2048}) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::vector<BoardRecord> rows(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
      int group = static_cast<int>(random() % 5);  // repeated names inside each half
      rows[i].bbsName = (i % 2 == 1 ? "Zulu " : "Alpha ") + std::to_string(group);
      rows[i].info1 = std::to_string(i);
    }
    expectSameOrder(rows, n, byName, static_cast<unsigned>(n));
  }
}

}  // namespace
}  // namespace boardlst
