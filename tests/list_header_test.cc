// The header block of the list in its four forms, and the texts it is built from.
#include <gtest/gtest.h>

#include "support/host_board.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

// The rule is 77 bytes wide, the width that a legend with 34 characters of flag names reaches.
const std::string kRule(77, '\xCD');
const std::string kLegend = "Flags: B = Baud   O = Off line   G = Games   F = Files   A = Adult";
const std::string kColumns =
    "BBS Name                  Phone #       Software            B      O  G  F  A";

// firstLines keeps at most count lines. A list shorter than the expected header then fails as a
// size mismatch in the comparison, not as an out-of-range read.
std::vector<std::string> firstLines(const std::string& list, std::size_t count) {
  std::vector<std::string> lines = listLines(list);
  if (lines.size() > count)
    lines.resize(count);
  return lines;
}

struct HeaderCase {
  const char* name;
  std::map<int, std::string> config;
  std::vector<std::string> header;
};

// GoogleTest calls PrintTo to name a failing parameter by its case name instead of dumping its
// bytes.
void PrintTo(const HeaderCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class HeaderForms : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderForms, WritesEveryLineOfTheBlock) {
  const HeaderCase& form = GetParam();
  std::map<int, std::string> config = form.config;
  // Key 1 is set here for every form, overriding any value a case gives, so only the other keys of
  // each case make the forms differ.
  config[1] = "My Board";
  RunOutput run = runBoardlst({{"boardlst.cfg", configWith(config)}});
  EXPECT_EQ(firstLines(run.list, form.header.size()), form.header);
  EXPECT_EQ(run.exitStatus, 0);
}

// Text forms begin with the bare rule. Coded forms prefix "@CLS@" and colour codes, and have two
// blank lines before the legend instead of one. Sorted forms add a "Sorted by" line indented 28
// spaces, and in the coded form that line is always "@07@".
INSTANTIATE_TEST_SUITE_P(
    List, HeaderForms,
    ::testing::Values(
        HeaderCase{"TextUnsorted",
                   {{3, "T"}},
                   {kRule, "My Board  List of BBS's", kRule, "", kLegend, "", kColumns, ""}},
        HeaderCase{"TextSorted",
                   {{3, "T"}, {23, "SN"}},
                   {kRule, "My Board  List of BBS's", kRule,
                    std::string(28, ' ') + "Sorted by BBS Name", "", kLegend, "", kColumns, ""}},
        HeaderCase{"CodedUnsorted",
                   {{4, "F"}},
                   {"@CLS@@0F@" + kRule, "@0E@My Board  List of BBS's", "@0F@" + kRule, "", "",
                    "@0B@" + kLegend, "", "@0F@" + kColumns, ""}},
        HeaderCase{"CodedSortedWithItsFixedGrey",
                   {{23, "sp"}},
                   {"@CLS@@09@" + kRule, "@0E@My Board  List of BBS's", "@09@" + kRule,
                    std::string(28, ' ') + "@07@Sorted by Prefix", "", "@0B@" + kLegend, "",
                    "@0F@" + kColumns, ""}}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(ListHeader, EmptyFlagNamesAndBoardNameKeepTheirPlaces) {
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith({{1, ""}, {3, "T"}, {11, ""}, {12, ""}, {13, ""}, {14, ""}})}});
  std::vector<std::string> lines = firstLines(run.list, 7);
  ASSERT_EQ(lines.size(), 7u);
  // An empty board name keeps the two blanks that come before "List of BBS's".
  EXPECT_EQ(lines[1], "  List of BBS's");
  // "Flags: B = Baud" is 15 characters. Each empty flag name adds "   " + no letter + " = ", 6
  // characters, so the total is 15 + 4 × 6 = 39.
  EXPECT_EQ(lines[4], "Flags: B = Baud    =     =     =     = ");
  EXPECT_EQ(lines[4].size(), 39u);
  // The first 67 characters run through the B column. Each of the four empty letters drops one
  // character from the ten of "O  G  F  A", leaving six blanks.
  EXPECT_EQ(lines[6], kColumns.substr(0, 67) + std::string(6, ' '));
}

TEST(ListHeader, LegendDropsTrailingBlanksOfFlagNamesAndUpperCasesLetters) {
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{3, "T"}, {11, "off line  "}, {12, "games"}})}});
  std::vector<std::string> lines = firstLines(run.list, 7);
  ASSERT_EQ(lines.size(), 7u);
  // The letter is the upper-cased first character of the name. The name itself keeps its case and
  // loses only its trailing blanks.
  EXPECT_EQ(lines[4], "Flags: B = Baud   O = off line   G = games   F = Files   A = Adult");
  EXPECT_EQ(lines[6], kColumns);
}

TEST(ListHeader, LegendOfThirtyFourCharactersOfFlagNamesIsAsWideAsTheRule) {
  RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{3, "T"},
                                                            {11, "Off line Readers"},
                                                            {12, "Game Boards"},
                                                            {13, "File"},
                                                            {14, "Adu"}})}});
  std::vector<std::string> lines = firstLines(run.list, 5);
  ASSERT_EQ(lines.size(), 5u);
  // Each flag adds 7 characters plus its name: 15 + 4 × 7 + (16 + 11 + 4 + 3) = 77, the rule's
  // width.
  EXPECT_EQ(lines[4].size(), 77u);
}

}  // namespace
}  // namespace boardlst::testing
