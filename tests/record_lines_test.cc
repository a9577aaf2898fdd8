// Record lines, row colours, page headers and info lines, in sorted and unsorted runs.
#include <gtest/gtest.h>

#include "support/host_board.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

// A page header is this legend line followed by kColumns and then an empty line;
// pageHeaderPositions finds headers by this exact text and checks the two lines after it.
const std::string kLegend =
    "@0B@Flags: B = Baud   O = Off line   G = Games   F = Files   A = Adult";
const std::string kColumns =
    "@0F@BBS Name                  Phone #       Software            B      O  G  F  A";

// Only the name is set; the tests compare these boards with lineOf, so they rely on Board's other
// fields producing the phone, software, baud and flags written in lineOf.
std::vector<Board> numberedBoards(int count) {
  std::vector<Board> boards;
  for (int i = 1; i <= count; ++i)
    boards.push_back({"Board " + std::to_string(i)});
  return boards;
}

// The name is padded to the 24-character name column, so it must be at most 24 characters long;
// every board from numberedBoards fits.
std::string lineOf(const std::string& name) {
  std::string padded = name + std::string(24 - name.size(), ' ');
  return padded + "  508-555-0100  PCBench             14400  Y  N  Y  N";
}

// The first board fills every field to its width: 24 + 2 + 12 + 2 + 18 + 2 + 5 + 2 + 10 for the
// four flags with their separators gives 77.
TEST(RecordLines, PutsEachFieldInItsColumn) {
  Board full{"Twenty-four characters!!", "508-555-0101", "Eighteen character", "28800", "YNYN"};
  Board shortPhone{"Short", "5085550101", "X", "3", "NNNN"};
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith({{3, "T"}})}, {"ANSWER05.001", answerFile({full, shortPhone})}});
  std::vector<std::string> body = bodyLines(run.list, true, false);
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0],
            "Twenty-four characters!!  508-555-0101  Eighteen character  28800  Y  N  Y  N");
  EXPECT_EQ(body[0].size(), 77u);
  // The phone is not padded: a shorter one moves the rest of the line to the left.
  EXPECT_EQ(body[1], "Short                     5085550101  X                   3      N  N  N  N");
  // The same sum with a 10-character phone gives 75, two fewer than the full line.
  EXPECT_EQ(body[1].size(), 75u);
}

// The answers are written as raw referenced lines so they can be longer than their fields: the
// name is cut to 24 characters ("A board name that is far"), the phone to 12, the software to 18
// and the baud to 5 ("144000" becomes "14400"). Each flag keeps only its first character, with its
// case unchanged.
TEST(RecordLines, CutsAnswersToTheirFieldWidths) {
  std::string answers =
      crlf({"[Ref:009] A board name that is far too long", "[Ref:010] 508-555-0101x",
            "[Ref:011] Software name too long!", "[Ref:012] 144000", "[Ref:013] Yes",
            "[Ref:014] No", "[Ref:015] yes", "[Ref:016] n"});
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{3, "T"}})}, {"ANSWER05.001", answers}});
  EXPECT_EQ(bodyLines(run.list, true, false),
            std::vector<std::string>{
                "A board name that is far  508-555-0101  Software name too   14400  Y  N  y  n"});
}

// The colour count runs on into the second answer file, so Board 4, read from ANSWER05.002, takes
// @0B@ as the fourth row rather than starting again at @03@.
TEST(RecordLines, RowColoursAlternateAcrossAnswerFiles) {
  RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{15, "2"}})},
                               {"ANSWER05.001", answerFile(numberedBoards(3))},
                               {"ANSWER05.002", answerFile({{"Board 4"}})}});
  EXPECT_EQ(bodyLines(run.list, false, false),
            (std::vector<std::string>{"@03@" + lineOf("Board 1"), "@0B@" + lineOf("Board 2"),
                                      "@03@" + lineOf("Board 3"), "@0B@" + lineOf("Board 4")}));
}

TEST(RecordLines, TextOutputHasNoColoursAndNoPageHeaders) {
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{3, "T"}, {17, "H"}, {18, "1"}, {19, "2"}})},
                   {"ANSWER05.001", answerFile(numberedBoards(3))}});
  EXPECT_EQ(bodyLines(run.list, true, false),
            (std::vector<std::string>{lineOf("Board 1"), lineOf("Board 2"), lineOf("Board 3")}));
}

// The record lines (by their board number) that a page header stands directly before.
std::vector<int> pageHeaderPositions(const std::string& list) {
  // Only coloured record lines whose name starts with "Board" are counted, which fits
  // numberedBoards. A header seen after k records is reported as standing before record k + 1, so
  // a header above the first record gives 1.
  std::vector<std::string> body = bodyLines(list, false, false);
  std::vector<int> positions;
  int board = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i].rfind("@03@Board", 0) == 0 || body[i].rfind("@0B@Board", 0) == 0)
      ++board;
    if (body[i] == kLegend) {
      // at() throws if the legend is one of the last two lines, so a truncated header fails the
      // test instead of reading past the end.
      EXPECT_EQ(body.at(i + 1), kColumns);
      EXPECT_EQ(body.at(i + 2), "");
      positions.push_back(board + 1);
    }
  }
  return positions;
}

struct PageCase {
  const char* name;
  std::string firstPageRows;
  std::string pageRows;
  std::vector<int> headersBefore;
};

// Lets googletest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PageCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class PageHeaders : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageHeaders, StandBeforeTheRightRecordLines) {
  const PageCase& page = GetParam();
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith({{17, "H"}, {18, page.firstPageRows}, {19, page.pageRows}})},
       {"ANSWER05.001", answerFile(numberedBoards(10))}});
  EXPECT_EQ(pageHeaderPositions(run.list), page.headersBefore);
}

// The lambda makes each case's name the test name suffix, so the names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    List, PageHeaders,
    ::testing::Values(PageCase{"FirstPageThreeThenFour", "3", "4", {3, 6, 9}},
                      PageCase{"FirstPageOne", "1", "3", {1, 3, 5, 7, 9}},
                      PageCase{"PagesOfOneRowGetOneHeaderEach", "2", "1", {2}},
                      PageCase{"PageRowsZeroGivesOnlyTheFirst", "4", "0", {4}},
                      PageCase{"PageRowsNegativeGivesOnlyTheFirst", "4", "-3", {4}},
                      PageCase{"FirstPageZeroGivesNone", "0", "3", {}},
                      PageCase{"FirstPageNegativeGivesNone", "-1", "3", {}},
                      PageCase{"FirstPageLongerThanTheListGivesNone", "11", "3", {}}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST(PageHeaders, NeedTheHLineToBeCountedAtAll) {
  RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{17, "N"}, {18, "2"}, {19, "2"}})},
                               {"ANSWER05.001", answerFile(numberedBoards(5))}});
  EXPECT_EQ(pageHeaderPositions(run.list), std::vector<int>{});
}

// Beta's first info answer is empty, so its first info line holds only the label.
std::vector<Board> boardsWithInfo() {
  return {{"Gamma", "508-555-0103", "PCBench", "14400", "YNYN", {"Gamma one", "Gamma two"}},
          {"Alpha", "508-555-0101", "PCBench", "14400", "YNYN", {"Alpha one"}},
          {"Beta", "508-555-0102", "PCBench", "14400", "YNYN", {"", "Beta two", "Beta three"}}};
}

TEST(InfoLines, StandUnderTheirBoardInSortedRuns) {
  RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{3, "T"}, {20, "2"}, {23, "SN"}})},
                               {"ANSWER05.001", answerFile(boardsWithInfo())}});
  auto line = [](const std::string& name, char last) {
    return name + std::string(24 - name.size(), ' ') + "  508-555-010" + last +
           "  PCBench             14400  Y  N  Y  N";
  };
  EXPECT_EQ(bodyLines(run.list, true, true),
            (std::vector<std::string>{line("Alpha", '1'), " Info -Alpha one", "       ",
                                      line("Beta", '2'), " Info -", "       Beta two",
                                      line("Gamma", '3'), " Info -Gamma one", "       Gamma two"}));
}

TEST(InfoLines, StandUnderTheirBoardInUnsortedRunsToo) {
  RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{20, "3"}, {21, "A"}})},
                               {"ANSWER05.001", answerFile(boardsWithInfo())}});
  std::vector<std::string> body = bodyLines(run.list, false, false);
  ASSERT_EQ(body.size(), 12u);
  EXPECT_EQ(body[0].substr(0, 9), "@03@Gamma");
  EXPECT_EQ(body[1], "@07@ Info -@0A@Gamma one");
  EXPECT_EQ(body[2], "@07@       @0A@Gamma two");
  EXPECT_EQ(body[3], "@07@       @0A@");
  EXPECT_EQ(body[4].substr(0, 9), "@0B@Alpha");
  EXPECT_EQ(body[5], "@07@ Info -@0A@Alpha one");
  // Alpha had no second or third answer; it does not show Gamma's.
  EXPECT_EQ(body[6], "@07@       @0A@");
  EXPECT_EQ(body[7], "@07@       @0A@");
  EXPECT_EQ(body[8].substr(0, 8), "@03@Beta");
  // An empty first answer still gets its label and both colour codes.
  EXPECT_EQ(body[9], "@07@ Info -@0A@");
  EXPECT_EQ(body[11], "@07@       @0A@Beta three");
}

// Each info line is the 7-character label or indent followed by at most 69 characters of text; the
// 71-character second answer loses its last two characters, "yz".
TEST(InfoLines, KeepAWholeSixtyNineCharacterTextAndCutLongerOnes) {
  std::string sixtyNine(69, 'x');
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{3, "T"}, {20, "2"}})},
                   {"ANSWER05.001",
                    answerFile({{"A", "1", "S", "1", "YNYN", {sixtyNine, sixtyNine + "yz"}}})}});
  std::vector<std::string> body = bodyLines(run.list, true, false);
  ASSERT_EQ(body.size(), 3u);
  EXPECT_EQ(body[1], " Info -" + sixtyNine);
  EXPECT_EQ(body[2], "       " + sixtyNine);
}

// The second board answers four blank flags, so its flag columns stay blank instead of taking over
// any of the first board's flag values.
TEST(UnsortedRun, EveryBoardStartsEmpty) {
  Board second{"Second", "617-555-0102", "Wildfox!", "2400", "    "};  // answers no flag
  std::string answers = answerFile({{"First"}, second});
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{3, "T"}})}, {"ANSWER05.001", answers}});
  std::vector<std::string> body = bodyLines(run.list, true, false);
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[1], "Second                    617-555-0102  Wildfox!            2400         ");
}

TEST(SortedRun, OrdersByEveryKey) {
  std::vector<Board> boards = {
      {"beta", "617-555-0300", "Wildfox!", "300", "NYNN"},
      {"Alpha", "508-444-0100", "PCBench", "14400", "YN N"},
      {"Zulu", "413-666-0200", "Maxwell", "2400", "NNYY"},
  };
  struct KeyCase {
    std::string line23;
    std::vector<std::string> namesInOrder;
  };
  std::vector<KeyCase> cases = {
      {"SN", {"Alpha", "Zulu", "beta"}},  // capitals before small letters
      {"SA", {"Zulu", "Alpha", "beta"}},
      {"SS", {"Zulu", "Alpha", "beta"}},
      {"SB", {"Alpha", "Zulu", "beta"}},  // digit by digit: 300 after 2400
      {"SP", {"Alpha", "beta", "Zulu"}},  // 444, 555, 666
      {"SR", {"Alpha", "beta", "Zulu"}},  // Y before N, descending
      {"SG", {"beta", "Alpha", "Zulu"}},
      {"SF", {"Zulu", "beta", "Alpha"}},  // an empty flag comes last
      {"SD", {"Zulu", "Alpha", "beta"}},
      {"SX", {"beta", "Alpha", "Zulu"}},  // an unknown key keeps the collected order
  };
  // Each key gets a whole run of its own. The board name is read as the text up to the first
  // space, so these names contain no space.
  for (const KeyCase& key : cases) {
    RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{3, "T"}, {23, key.line23}})},
                                 {"ANSWER05.001", answerFile(boards)}});
    std::vector<std::string> names;
    for (const std::string& line : bodyLines(run.list, true, true)) {
      names.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(names, key.namesInOrder) << "sort line " << key.line23;
  }
}

// Traced with gap 2, B1 and A3 are exchanged, giving A3 A2 B1 A4. With gap 1, A4 then passes B1
// but stops behind A2, because equal keys count as in order. That gives A3 A2 A4 B1, an order that
// is not stable.
TEST(SortedRun, GivesEqualNamesTheOrderOfTheGapSort) {
  std::vector<Board> boards = {{"B", "1"}, {"A", "2"}, {"A", "3"}, {"A", "4"}};
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith({{3, "T"}, {23, "SN"}})}, {"ANSWER05.001", answerFile(boards)}});
  std::vector<std::string> phones;
  // The phone starts at column 26, after the 24-character name and two spaces; the phones here are
  // a single digit each.
  for (const std::string& line : bodyLines(run.list, true, true))
    phones.push_back(line.substr(26, 1));
  EXPECT_EQ(phones, (std::vector<std::string>{"3", "2", "4", "1"}));
}

// The boards are fed in descending order, and zero-padded names make text order match number
// order, so the first and last lines together with the count show that none was lost.
TEST(SortedRun, WritesEveryOneOfAThousandBoards) {
  std::vector<Board> boards;
  for (int i = 1000; i >= 1; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "Board %04d", i);
    boards.push_back({name});
  }
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith({{3, "T"}, {23, "SN"}})}, {"ANSWER05.001", answerFile(boards)}});
  std::vector<std::string> body = bodyLines(run.list, true, true);
  ASSERT_EQ(body.size(), 1000u);
  EXPECT_EQ(body.front().substr(0, 10), "Board 0001");
  EXPECT_EQ(body.back().substr(0, 10), "Board 1000");
}

}  // namespace
}  // namespace boardlst::testing
