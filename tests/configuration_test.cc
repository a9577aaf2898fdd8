// boardlst.cfg: what each of its 23 positional lines sets, the rule line that ends the reading
// early, the flag-name limit, and files that are not what an operator would write.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/console.h"
#include "config/configuration_reader.h"
#include "run/run_state.h"
#include "support/host_board.h"
#include "support/whole_run.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

// Tests how boardlst.cfg is read, in two ways: whole runs through runBoardlst on in-memory host
// files, and in-process calls to readConfiguration from a temporary working directory. Whole runs
// compare the produced list and screen text with lists rebuilt from an ExpectedList by codedList
// or textList. In-process tests compare Settings through describe, which prints one field a line.
// Most tests start from baseLines, change numbered lines through config, and add the shared answer
// file through runWith. Parameterised suites cover the 34-character flag-name limit and malformed
// files.
const std::string kWorking = "Working... Creating output file called BOARDLST.LST\n";
// This is the whole screen of a run that refuses the flag names; FlagNames compares it exactly, so
// no banner is shown before it.
const std::string kFlagNamesTooLong =
    "Your flag names are to long! Reduce them to 34 characters in total length.\n";
const std::string kLegend = "Flags: B = Baud   O = Off line   G = Games   F = Files   A = Adult";
// ASortWithAnUnknownColumnNamesNone cuts the expected list just before this header, so only the
// part above the records is compared.
const std::string kColumnHeader =
    "BBS Name                  Phone #       Software            B      O  G  F  A";

// The configuration most tests start from: coded output, double rule, no ads, one node, no
// page headers, no info lines, no custom title, no sort.
std::vector<std::string> baseLines() {
  // Index i holds line i+1: index 2 "C" is coded output, index 9 "N" turns ads off, index 15 "205"
  // is the rule character and index 22 "N" asks for no sort.
  return {"My Board", "ANSWER05.001", "C", "9",   "E", "B", "F", "3", "B", "N", "Off line", "Games",
          "Files",    "Adult",        "1", "205", "N", "",  "",  "0", "",  "N", "N"};
}

// The base configuration with some lines (numbered from 1) replaced.
std::string config(const std::map<int, std::string>& changes = {}) {
  // Each test starts from a fresh copy, so changes never leak between cases.
  std::vector<std::string> lines = baseLines();
  // at() throws for a number outside 1 to 23, so a wrong line number fails the test instead of
  // writing past the vector.
  for (const auto& [number, text] : changes)
    lines.at(static_cast<std::size_t>(number - 1)) = text;
  return crlf(lines);
}

// Three boards, not in any order, each with an info answer.
const std::string kAnswers = crlf({
    "[Ref:009] Gamma",
    "[Ref:010] 508-555-0103",
    "[Ref:011] Wildfox! 4",
    "[Ref:012] 2400",
    "[Ref:013] Y",
    "[Ref:014] N",
    "[Ref:015] Y",
    "[Ref:016] N",
    "[Ref:024] Gamma info",
    "-",
    "[Ref:009] Alpha",
    "[Ref:010] 508-555-0101",
    "[Ref:011] PCBench 15.2",
    "[Ref:012] 14400",
    "[Ref:013] N",
    "[Ref:014] Y",
    "[Ref:015] N",
    "[Ref:016] N",
    "[Ref:024] Alpha info",
    "-",
    "[Ref:009] Beta",
    "[Ref:010] 508-555-0102",
    "[Ref:011] Maxwell 3",
    "[Ref:012] 9600",
    "[Ref:013] Y",
    "[Ref:014] Y",
    "[Ref:015] N",
    "[Ref:016] N",
    "[Ref:025] Beta info",
});

// Record layout as the list shows it: the name padded to 26 columns, the phone to 14, the software
// to 20 and the baud to 7, then the four flags two blanks apart. The padding widths match
// kColumnHeader.
const std::string kGamma =
    "Gamma                     508-555-0103  Wildfox! 4          2400   Y  N  Y  N";
const std::string kAlpha =
    "Alpha                     508-555-0101  PCBench 15.2        14400  N  Y  N  N";
const std::string kBeta =
    "Beta                      508-555-0102  Maxwell 3           9600   Y  Y  N  N";

// Record lines in the base configuration's alternating row colours.
std::vector<std::string> coloured(const std::vector<std::string>& records) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < records.size(); ++i)
    lines.push_back((i % 2 == 0 ? "@03@" : "@0B@") + records[i]);
  return lines;
}

// What the list of a run on the base configuration holds, with the parts a test varies.
struct ExpectedList {
  char rule = '\xCD';
  // The board name, two blanks, then the default title; TheTitleLine swaps the part after the
  // blanks.
  std::string title = "My Board  List of BBS's";
  // Empty means unsorted; codedList still writes an empty line in its place, while textList writes
  // nothing.
  std::optional<std::string> sortedBy;
  // Unsorted, the records keep the answer file's order: Gamma, Alpha, Beta.
  std::vector<std::string> body = coloured({kGamma, kAlpha, kBeta});
  std::vector<std::string> adTail;  // between the empty line and the closing block
};

std::string codedList(const ExpectedList& expected) {
  // The three long rules use expected.rule, so TheRuleCharacterLine can check every derived
  // character through them.
  std::string rule(77, expected.rule);
  std::vector<std::string> lines = {"@CLS@@09@" + rule, "@0E@" + expected.title, "@09@" + rule};
  // The coded list keeps this slot even when unsorted, as an empty line; the 28 blanks come before
  // the colour code.
  lines.push_back(expected.sortedBy ? std::string(28, ' ') + "@07@Sorted by " + *expected.sortedBy
                                    : "");
  lines.insert(lines.end(), {"", "@0B@" + kLegend, "", "@0F@" + kColumnHeader, ""});
  lines.insert(lines.end(), expected.body.begin(), expected.body.end());
  lines.push_back("");
  // Ads land between the empty line after the records and the closing rule; TheAdvertisementLine
  // fills this.
  lines.insert(lines.end(), expected.adTail.begin(), expected.adTail.end());
  lines.insert(lines.end(),
               {"@09@" + rule,
                "@0E@SysOp's... Press <Q> on the Main Menu, then fill out questionnair number 5",
                "@09@" + std::string(77, '\xC4'), "@0E@" + kCredit, "@09@" + rule, ""});
  return crlf(lines);
}

std::string textList(const ExpectedList& expected) {
  // The text layout drops every colour code, the ad tail and the SysOp line; the sort note appears
  // only when sorted.
  std::string rule(77, expected.rule);
  std::vector<std::string> lines = {rule, expected.title, rule};
  if (expected.sortedBy)
    lines.push_back(std::string(28, ' ') + "Sorted by " + *expected.sortedBy);
  lines.insert(lines.end(), {"", kLegend, "", kColumnHeader, ""});
  lines.insert(lines.end(), expected.body.begin(), expected.body.end());
  lines.insert(lines.end(), {"", rule, kCredit, rule, ""});
  return crlf(lines);
}

RunOutput runWith(const std::string& configuration, HostFiles more = {}) {
  // Assignment replaces any boardlst.cfg in more, while emplace keeps an ANSWER05.001 the caller
  // gave.
  more["boardlst.cfg"] = configuration;
  more.emplace("ANSWER05.001", kAnswers);
  return runBoardlst(more);
}

// On a mismatch, firstDifference adds where the two lists first part, which a plain comparison of
// long strings would not show.
#define EXPECT_LIST(run, expected) \
  EXPECT_EQ((run).list, (expected)) << firstDifference((expected), (run).list)

// ---- whole runs --------------------------------------------------------------------------------

// Without boardlst.cfg (cron starting the run in the home folder) a list of defaults and no boards
// would replace the real one: nothing is shown or written, and standard error says why.
TEST(Configuration, WithoutAConfigurationFileNothingIsPublished) {
  // Runs with and without an older list: the old list must stay byte for byte, or no list appears,
  // and the exit status is 1 either way.
  for (bool oldList : {false, true}) {
    HostFiles files = {{"ANSWER05.001", kAnswers}};
    if (oldList)
      files["boardlst.lst"] = "yesterday's list\r\n";
    for (bool quiet : {true, false}) {
      // With --quiet only the one-line error is written; the other run adds the longer warning
      // after it.
      RunOutput run = runBoardlst(files, {quiet ? "--quiet" : "--strict"});
      EXPECT_EQ(run.list, oldList ? "yesterday's list\r\n" : "");
      EXPECT_EQ(run.screen, "");
      std::string error =
          "boardlst: boardlst.cfg: not found in the current directory, so no list was made; "
          "boardlst.lst was left as it was\n";
      EXPECT_EQ(run.errors,
                quiet ? error
                      : error +
                            "boardlst: warning: boardlst.cfg: not found in the current "
                            "directory, so no list is made and the old one stays; run boardlst "
                            "where boardlst.cfg is (from cron: cd to the board's folder first), "
                            "or write one (see boardlst(1))\n");
      EXPECT_EQ(run.exitStatus, 1);
    }
  }
}

TEST(Configuration, TheBaseConfigurationGivesTheExpectedList) {
  // The banner, the working line and "Done!" are the whole screen: no sort, no text mode and no
  // ads add lines.
  RunOutput run = runWith(config());
  EXPECT_LIST(run, codedList({}));
  EXPECT_EQ(run.screen, kBanner + kWorking + "Done!\n");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Configuration, OnlyTheLetterTAloneAsksForText) {
  struct Case {
    std::string line3;
    bool text;
  };
  // Only "t" or "T" exactly asks for text: a leading or trailing blank, a longer word or an empty
  // line leaves the coded list.
  for (const Case& test : {Case{"t", true}, Case{"T", true}, Case{" T", false}, Case{"Text", false},
                           Case{"T ", false}, Case{"", false}}) {
    RunOutput run = runWith(config({{3, test.line3}}));
    ExpectedList plain;
    // The text list has the same records without row colour codes.
    plain.body = {kGamma, kAlpha, kBeta};
    EXPECT_LIST(run, test.text ? textList(plain) : codedList({}))
        << "line 3 [" << test.line3 << "]";
    EXPECT_EQ(run.screen,
              kBanner + (test.text ? "\nOutput is in TEXT\n" : "") + kWorking + "Done!\n")
        << "line 3 [" << test.line3 << "]";
  }
}

TEST(Configuration, TheAdvertisementLine) {
  const std::string noAds =
      kBanner + kWorking + "\nAdding BBS ANSI Advertisements.   No Ads found\n\nDone!\n";
  struct Case {
    const char* what;
    std::string line10;
    std::vector<std::string> adTail;
    std::string screen;
  };
  // Only "n" or "N" alone turns ads off. Any other value turns them on and is read as the count,
  // so " N" and "No" count 0 and still add the "@PAUSE@" line and the "No Ads found" screen.
  const Case cases[] = {
      {"empty: ads on, none to add", "", {"@PAUSE@"}, noAds},
      {"small n: no ads", "n", {}, kBanner + kWorking + "Done!\n"},
      {"capital N: no ads", "N", {}, kBanner + kWorking + "Done!\n"},
      {"N with a blank is a count of 0", " N", {"@PAUSE@"}, noAds},
      {"No is a count of 0", "No", {"@PAUSE@"}, noAds},
      {"one ad",
       "1",
       {"@PAUSE@", "@0E@Call us!", "@PAUSE@"},
       kBanner + kWorking + "\nAdding BBS ANSI Advertisements.\nDone!\n"},
  };
  for (const Case& test : cases) {
    // ad#1.bbs is present in every case, so only a count of 1 brings its line into the list,
    // followed by a second "@PAUSE@".
    RunOutput run = runWith(config({{10, test.line10}}), {{"ad#1.bbs", crlf({"@0E@Call us!"})}});
    ExpectedList expected;
    expected.adTail = test.adTail;
    EXPECT_LIST(run, codedList(expected)) << test.what;
    EXPECT_EQ(run.screen, test.screen) << test.what;
  }
}

TEST(Configuration, TheRuleCharacterLine) {
  struct Case {
    std::string line16;
    char rule;
  };
  // The number gives the character code: "196" gives 0xC4, "300" wraps to 44, which is ',', "42.5"
  // drops the fraction to '*', and "&HCD" is read as hex. "" and "none" give '\0', while "-" and "
  // 196" end the reading and leave 205.
  const Case cases[] = {{"196", '\xC4'}, {"205", '\xCD'},  {"", '\0'},
                        {"300", ','},    {"&HCD", '\xCD'}, {"42.5", '*'},
                        {"none", '\0'},  {"-", '\xCD'},    {" 196", '\xCD'}};
  for (const Case& test : cases) {
    RunOutput run = runWith(config({{16, test.line16}}));
    ExpectedList expected;
    expected.rule = test.rule;
    EXPECT_LIST(run, codedList(expected)) << "line 16 [" << test.line16 << "]";
  }
}

// Lines 17 to 23 would ask for page headers after every board, info lines, a title and a sort
// by name; a line 16 of "-" or one that begins with a blank ends the reading before them.
TEST(Configuration, ARuleLineOfDashOrBlankEndsTheReading) {
  // Each of these later lines would change the list if it were read: page headers, two info lines,
  // a custom title and a sort by name.
  std::map<int, std::string> later = {
      {17, "H"}, {18, "1"}, {19, "2"}, {20, "2"}, {21, "C"}, {22, "T  Top Boards"}, {23, "SN"}};
  // A line beginning with a dash or a blank stops the reading, so "-1" and "-205" stop it too.
  for (const std::string line16 : {"-", " ", " 196", "-1", "-205"}) {
    std::map<int, std::string> changes = later;
    changes[16] = line16;
    RunOutput run = runWith(config(changes));
    EXPECT_LIST(run, codedList({})) << "line 16 [" << line16 << "]";
    EXPECT_EQ(run.screen, kBanner + kWorking + "Done!\n") << "line 16 [" << line16 << "]";
  }
  // The same lines after an ordinary rule line are all taken.
  std::map<int, std::string> changes = later;
  changes[16] = "205";
  RunOutput run = runWith(config(changes));
  // The control run: with an ordinary rule line the same later lines are read, and the sort note
  // appears.
  EXPECT_NE(run.list, codedList({}));
  EXPECT_NE(run.list.find("Sorted by BBS Name"), std::string::npos);
}

TEST(Configuration, PageRowsNeedTheHeaderLetter) {
  // With line 17 other than H the row counts of lines 18 and 19 are not taken: no page header.
  for (const std::string line17 : {"N", "", "HH", " H"}) {
    // Rows 1 and 2 would put a header after almost every board, so an unchanged list shows they
    // were ignored.
    RunOutput run = runWith(config({{17, line17}, {18, "1"}, {19, "2"}}));
    EXPECT_LIST(run, codedList({})) << "line 17 [" << line17 << "]";
  }
}

TEST(Configuration, InfoLinesNeedADigitFrom1To4Alone) {
  for (const std::string line20 : {"2 ", " 2", "5", "0", "", "two"}) {
    RunOutput run = runWith(config({{20, line20}, {21, "C"}}));
    EXPECT_LIST(run, codedList({})) << "line 20 [" << line20 << "]";
  }
  // A count the line does give, with its colour (where the info lines stand is not this test's
  // matter): line 20 of 1 takes the first info answer only, 2 the second as well.
  RunOutput one = runWith(config({{20, "1"}, {21, "C"}}));
  EXPECT_NE(one.list.find("\r\n@07@ Info -@0C@Gamma info\r\n"), std::string::npos);
  EXPECT_NE(one.list.find("\r\n@07@ Info -@0C@Alpha info\r\n"), std::string::npos);
  EXPECT_EQ(one.list.find("Beta info"), std::string::npos);
  RunOutput two = runWith(config({{20, "2"}, {21, "C"}}));
  // Later info lines carry blanks where the label stood.
  EXPECT_NE(two.list.find("\r\n@07@       @0C@Beta info\r\n"), std::string::npos);
}

TEST(Configuration, TheTitleLine) {
  struct Case {
    std::string line22;
    std::string title;
  };
  // The line must start with T or t, and the title is the text from the third character on, at
  // most 28 characters. "TITLE" gives "TLE", "T" and "TX" give an empty title, and the 34 digits
  // are cut to 28. A leading blank or another letter keeps the default.
  const Case cases[] = {
      {"TITLE", "My Board  TLE"},
      {"T", "My Board  "},
      {"TX", "My Board  "},
      {"t Our Friends", "My Board  Our Friends"},
      {"T 1234567890123456789012345678901234", "My Board  1234567890123456789012345678"},
      {"N", "My Board  List of BBS's"},
      {"", "My Board  List of BBS's"},
      {" T Title", "My Board  List of BBS's"},
  };
  for (const Case& test : cases) {
    RunOutput run = runWith(config({{22, test.line22}}));
    ExpectedList expected;
    expected.title = test.title;
    EXPECT_LIST(run, codedList(expected)) << "line 22 [" << test.line22 << "]";
  }
}

TEST(Configuration, TheSortLine) {
  struct Case {
    std::string line23;
    std::optional<std::string> sortedBy;
    std::vector<std::string> records;
  };
  // A first character of S or s asks for a sort; the last character picks the column, so "Sort by
  // speed B" sorts by baud. The baud order Alpha, Gamma, Beta is "14400" < "2400" < "9600"
  // compared as text.
  const Case cases[] = {
      {"S", "Software", {kBeta, kAlpha, kGamma}},
      {"SN", "BBS Name", {kAlpha, kBeta, kGamma}},
      {"sn", "BBS Name", {kAlpha, kBeta, kGamma}},
      {"Sort by speed B", "BAUD Rate", {kAlpha, kGamma, kBeta}},
      {"N", std::nullopt, {kGamma, kAlpha, kBeta}},
      {" SN", std::nullopt, {kGamma, kAlpha, kBeta}},
      {"", std::nullopt, {kGamma, kAlpha, kBeta}},
  };
  for (const Case& test : cases) {
    RunOutput run = runWith(config({{23, test.line23}}));
    ExpectedList expected;
    expected.sortedBy = test.sortedBy;
    expected.body = coloured(test.records);
    EXPECT_LIST(run, codedList(expected)) << "line 23 [" << test.line23 << "]";
    // A sort adds "Sorting..." and an empty line before the working line.
    EXPECT_EQ(run.screen, kBanner + (test.sortedBy ? "Sorting...\n\n" : "") + kWorking + "Done!\n")
        << "line 23 [" << test.line23 << "]";
  }
}

TEST(Configuration, ASortWithAnUnknownColumnNamesNone) {
  // "sx" asks for a sort but names no known column, so the note reads "Sorted by " with nothing
  // after it.
  RunOutput run = runWith(config({{23, "sx"}}));
  ExpectedList expected;
  expected.sortedBy = "";
  // Only the part above the column header is compared exactly, since the board order is left open
  // here.
  std::string header = codedList(expected).substr(0, codedList(expected).find(kColumnHeader));
  EXPECT_EQ(run.list.substr(0, header.size()), header) << firstDifference(header, run.list);
  EXPECT_NE(run.list.find(std::string(28, ' ') + "@07@Sorted by \r\n"), std::string::npos);
  EXPECT_EQ(run.screen, kBanner + "Sorting...\n\n" + kWorking + "Done!\n");
  // Every board is still listed once.
  for (const std::string& board : {kAlpha, kBeta, kGamma})
    EXPECT_NE(run.list.find(board), std::string::npos) << board;
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(Configuration, LinesAfterThe23rdAreNeverRead) {
  std::string withMore = config() + crlf({"SN", "T", "H"});
  RunOutput run = runWith(withMore);
  EXPECT_LIST(run, codedList({}));
}

struct FlagNamesCase {
  const char* what;
  std::vector<std::string> names;
  // The expected legend line; std::nullopt means the names are refused.
  std::optional<std::string> legend;  // nothing: the names are refused
};

// Google Test prints a parameter through this, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const FlagNamesCase& test, std::ostream* out) {
  *out << test.what;
}

class FlagNames : public ::testing::TestWithParam<FlagNamesCase> {};

TEST_P(FlagNames, AreLimitedTo34CharactersAsWritten) {
  const FlagNamesCase& test = GetParam();
  std::map<int, std::string> changes;
  for (int i = 0; i < 4; ++i)
    changes[11 + i] = test.names[static_cast<std::size_t>(i)];
  RunOutput run =
      runWith(config(changes), {{"boardlst.lst", crlf({"the list of an earlier run"})}});
  if (test.legend) {
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.screen, kBanner + kWorking + "Done!\n");
    EXPECT_NE(run.list.find("\r\n@0B@" + *test.legend + "\r\n"), std::string::npos)
        << "legend " << *test.legend << " not in\n"
        << escaped(run.list.substr(0, 400));
    EXPECT_EQ(run.list.find("earlier run"), std::string::npos);
  } else {
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.screen, kFlagNamesTooLong);
    // Standard error says it too, for the nightly job that shows no screen.
    EXPECT_EQ(run.errors.rfind("boardlst: boardlst.cfg lines 11 to 14: the flag names are ", 0), 0u)
        << run.errors;
    EXPECT_EQ(run.list, crlf({"the list of an earlier run"})) << "the old list must stay as it was";
  }
}

// Lengths are summed as written: 16 + 11 + 5 + 2 is 34 and is accepted, "Adu" makes 35, and "Files
// " with "A" is 34. In LeadingBlanksKept the first letter is a blank, so three separator blanks,
// the blank letter and the blank before "=" give five.
INSTANTIATE_TEST_SUITE_P(
    Configuration, FlagNames,
    ::testing::Values(
        FlagNamesCase{
            "Exactly34",
            {"Off line Readers", "Game Boards", "Files", "Ad"},
            "Flags: B = Baud   O = Off line Readers   G = Game Boards   F = Files   A = Ad"},
        FlagNamesCase{"Of35", {"Off line Readers", "Game Boards", "Files", "Adu"}, std::nullopt},
        FlagNamesCase{
            "Of43", {"Off line Readers", "Game Boards", "File Boards", "Adult"}, std::nullopt},
        FlagNamesCase{"OneNameOf35", {std::string(35, 'x'), "", "", ""}, std::nullopt},
        // Trailing blanks count for the limit, but the legend drops them.
        FlagNamesCase{
            "TrailingBlanksWithin34",
            {"Off line Readers", "Game Boards", "Files ", "A"},
            "Flags: B = Baud   O = Off line Readers   G = Game Boards   F = Files   A = A"},
        FlagNamesCase{"TrailingBlanksMake35",
                      {"Off line Readers", "Game Boards", "Files  ", "A"},
                      std::nullopt},
        FlagNamesCase{
            "LeadingBlanksKept",
            {" x", "Games", "Files", "Adult"},
            "Flags: B = Baud" + std::string(5, ' ') + "=  x   G = Games   F = Files   A = Adult"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- the settings themselves, read in process --------------------------------------------------

class NullConsole : public Console {
 public:
  // Every method discards its input, so in-process reading shows nothing.
  void clearScreen() override {}
  void showLine(std::string_view) override {}
  void showText(std::string_view) override {}
  void moveCursor(int, int) override {}
};

// Every field, one a line, so a failure shows exactly which ones differ.
std::string describe(const Settings& s) {
  std::ostringstream out;
  auto text = [&out](const char* name, const std::string& value) {
    // Long values are cut to 40 bytes plus their size, so the OneMegabyteLine case gives a
    // readable failure.
    std::string shown = value.size() > 80 ? escaped(value.substr(0, 40)) + "...(" +
                                                std::to_string(value.size()) + " bytes)"
                                          : escaped(value);
    out << name << " = [" << shown << "]\n";
  };
  text("boardName", s.boardName);
  text("answerPath", s.answerPath);
  out << "textMode = " << s.textMode << "\n";
  text("ruleColour", s.ruleColour);
  text("titleColour", s.titleColour);
  text("legendColour", s.legendColour);
  text("headerColour", s.headerColour);
  text("rowColourA", s.rowColourA);
  text("rowColourB", s.rowColourB);
  out << "adsEnabled = " << s.adsEnabled << "\n";
  text("adCount", s.adCount);
  for (std::size_t i = 0; i < 4; ++i) {
    text("flagName", s.flagNames[i]);
    text("flagLetter", s.flagLetters[i]);
  }
  out << "nodeCount = " << s.nodeCount << "\nruleChar = " << s.ruleChar
      << "\nrepeatHeaders = " << s.repeatHeaders << "\nfirstPageRows = " << s.firstPageRows
      << "\npageRows = " << s.pageRows << "\ninfoLineCount = " << s.infoLineCount << "\n";
  text("infoColour", s.infoColour);
  out << "customTitleSet = " << s.customTitleSet << "\n";
  text("customTitle", s.customTitle);
  out << "sorted = " << s.sorted << "\nsortKey = " << s.sortKey << "\n";
  text("sortKeyName", s.sortKeyName);
  text("flagLetterHeader", s.flagLetterHeader);
  return out.str();
}

// The settings of the base configuration, as the rules give them.
Settings baseSettings() {
  // Fields not set here keep their Settings defaults, among them textMode, adsEnabled, sorted,
  // repeatHeaders and infoLineCount.
  Settings s;
  s.boardName = "My Board";
  s.answerPath = "ANSWER05.001";
  s.ruleColour = "@09@";
  s.titleColour = "@0E@";
  s.legendColour = "@0B@";
  s.headerColour = "@0F@";
  s.rowColourA = "@03@";
  s.rowColourB = "@0B@";
  s.flagNames = {"Off line", "Games", "Files", "Adult"};
  s.flagLetters = {"O", "G", "F", "A"};
  s.nodeCount = 1;
  s.ruleChar = 205;
  s.sortKey = byName;  // line 23 "N" names a column without asking for a sort
  s.sortKeyName = "BBS Name";
  // The first letter of each name, upper-cased, two blanks apart.
  s.flagLetterHeader = "O  G  F  A";
  return s;
}

// readConfiguration reads boardlst.cfg from the current directory: each test works in a
// directory of its own and goes back afterwards.
class ConfigurationReading : public ::testing::Test {
 protected:
  void SetUp() override {
    // readConfiguration looks in the current directory, so each test switches into its own
    // temporary directory.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  // Restoring the directory keeps a later test from running inside a removed one.
  void TearDown() override { std::filesystem::current_path(previous_); }

  // Reads the given file; next is the line the configuration file would give after the reading.
  Settings read(const std::string& bytes, std::string* next = nullptr) {
    dir_.write("boardlst.cfg", bytes);
    PosixFileSystem fileSystem;
    NullConsole console;
    RunState run(fileSystem, console);
    run.settings = readConfiguration(run.fileSystem, run.configFile, run.observer);
    if (next != nullptr) {
      *next = "<none>";
      run.configFile.readLine(*next);
    }
    return run.settings;
  }

  TempDir dir_;
  std::filesystem::path previous_;
};

// Comparing the descriptions shows each differing field on its own line.
#define EXPECT_SETTINGS(actual, expected) EXPECT_EQ(describe(actual), describe(expected))

TEST_F(ConfigurationReading, TheBaseConfiguration) {
  std::string next;
  EXPECT_SETTINGS(read(config(), &next), baseSettings());
  EXPECT_EQ(next, "<none>");
}

TEST_F(ConfigurationReading, NoFileLeavesEveryDefault) {
  PosixFileSystem fileSystem;
  NullConsole console;
  RunState run(fileSystem, console);
  run.settings = readConfiguration(run.fileSystem, run.configFile, run.observer);
  Settings defaults;
  // With no names, the header is three two-blank separators around empty letters: six blanks.
  defaults.flagLetterHeader = "      ";
  EXPECT_SETTINGS(run.settings, defaults);
}

TEST_F(ConfigurationReading, ColourLines) {
  struct Expect {
    int line;
    std::string text;
    std::string code;
  };
  const Expect cases[] = {
      {5, "0", "@04@"}, {5, "00", "@000@"}, {5, " 0", "@0 0@"}, {5, "", "@0@"},
      {4, "0", "@00@"}, {4, "F", "@0F@"},   {6, "0", "@00@"},   {9, "12", "@012@"},
  };
  for (const Expect& test : cases) {
    Settings expected = baseSettings();
    std::string* field = nullptr;
    switch (test.line) {
      case 4: field = &expected.ruleColour; break;
      case 5: field = &expected.titleColour; break;
      case 6: field = &expected.legendColour; break;
      case 9: field = &expected.rowColourB; break;
    }
    *field = test.code;
    EXPECT_SETTINGS(read(config({{test.line, test.text}})), expected)
        << "line " << test.line << " [" << test.text << "]";
  }
}

TEST_F(ConfigurationReading, AShortFileLeavesTheMissingColoursEmpty) {
  Settings expected;
  expected.boardName = "My Board";
  expected.answerPath = "ANSWER05.001";
  expected.ruleColour = "@09@";
  expected.flagLetterHeader = "      ";
  EXPECT_SETTINGS(read(crlf({"My Board", "ANSWER05.001", "C", "9"})), expected);
}

TEST_F(ConfigurationReading, PageRowsOnlyWithTheHeaderLetter) {
  Settings expected = baseSettings();
  EXPECT_SETTINGS(read(config({{17, "N"}, {18, "20"}, {19, "5"}})), expected);
  expected.repeatHeaders = true;
  expected.firstPageRows = 20;
  expected.pageRows = 5;
  EXPECT_SETTINGS(read(config({{17, "h"}, {18, "20"}, {19, "5"}})), expected);
}

TEST_F(ConfigurationReading, InfoColourOnlyWithInfoLines) {
  struct Case {
    std::string line20;
    int count;
  };
  for (const Case& test : {Case{"1", 1}, Case{"4", 4}, Case{"2 ", 0}, Case{"5", 0}, Case{"0", 0},
                           Case{" 1", 0}, Case{"", 0}}) {
    Settings expected = baseSettings();
    expected.infoLineCount = static_cast<std::int16_t>(test.count);
    if (test.count > 0)
      expected.infoColour = "@0C@";
    EXPECT_SETTINGS(read(config({{20, test.line20}, {21, "C"}})), expected)
        << "line 20 [" << test.line20 << "]";
  }
}

TEST_F(ConfigurationReading, TheSortLineHasTwoIndependentTests) {
  struct Case {
    std::string line23;
    bool sorted;
    SortKey key;
    std::string name;
  };
  // The two checks are separate: "sx" and "S " are sorted with no column. "N" is unsorted but
  // still names the column by name, and "" names none.
  const Case cases[] = {
      {"S", true, bySoftware, "Software"},
      {"sx", true, noSortKey, ""},
      {"N", false, byName, "BBS Name"},
      {"SA", true, byAreaCode, "Area Code"},
      {"sp", true, byPrefix, "Prefix"},
      {"SR", true, byFlag1, "Off line Readers"},
      {"SG", true, byFlag2, "Game Boards"},
      {"SF", true, byFlag3, "File Boards"},
      {"SD", true, byFlag4, "Adult to Family"},
      {"S ", true, noSortKey, ""},
      {"", false, noSortKey, ""},
  };
  for (const Case& test : cases) {
    Settings expected = baseSettings();
    expected.sorted = test.sorted;
    expected.sortKey = test.key;
    expected.sortKeyName = test.name;
    EXPECT_SETTINGS(read(config({{23, test.line23}})), expected)
        << "line 23 [" << test.line23 << "]";
  }
}

TEST_F(ConfigurationReading, TheFileStopsAtLine23OrAtTheRuleLine) {
  std::string next;
  read(config() + crlf({"line 24", "line 25"}), &next);
  EXPECT_EQ(next, "line 24");

  // After a rule line of "-" the next line is 17: the reading stopped right there.
  Settings expected = baseSettings();
  expected.sortKey = noSortKey;
  expected.sortKeyName = "";
  EXPECT_SETTINGS(read(config({{16, "-"}, {17, "H"}, {23, "SN"}}), &next), expected);
  EXPECT_EQ(next, "H");
}

TEST_F(ConfigurationReading, FlagLettersAndTheirHeader) {
  Settings expected = baseSettings();
  expected.flagNames = {"off", "", " g", "\xE9t"};
  expected.flagLetters = {"o", "", " ", "\xE9"};
  // Letters "o", "", " " and "\xE9" give the header "O", two blanks, nothing, two blanks, a blank,
  // two blanks, then "\xE9": "O" followed by seven blanks. Only the ASCII letter is upper-cased.
  expected.flagLetterHeader = "O" + std::string(7, ' ') + "\xE9";
  EXPECT_SETTINGS(read(config({{11, "off"}, {12, ""}, {13, " g"}, {14, "\xE9t"}})), expected);
}

struct BadFileCase {
  const char* name;
  std::string bytes;
  Settings settings;
  std::string next;  // the line after the reading, "<none>" at the end of the file
};

Settings defaultsWith(std::string boardName, std::string answerPath = "") {
  Settings s;
  s.boardName = std::move(boardName);
  s.answerPath = std::move(answerPath);
  // The header of four empty letters is six blanks, as for a file with no names.
  s.flagLetterHeader = "      ";
  return s;
}

std::vector<BadFileCase> badFiles() {
  std::vector<BadFileCase> cases;
  // An empty file leaves every default, and no line is left to read.
  cases.push_back({"Empty", "", defaultsWith(""), "<none>"});

  // Every code from 0 to 255 in order: NUL is dropped, the LF at 10 stays in line 1, the CR at
  // 13 ends it, and the Ctrl-Z at 26 ends the file.
  std::string all;
  for (int code = 0; code < 256; ++code)
    all += static_cast<char>(code);
  std::string line1, line2;
  for (int code = 1; code <= 12; ++code)
    line1 += static_cast<char>(code);
  for (int code = 14; code <= 25; ++code)
    line2 += static_cast<char>(code);
  // Ctrl-Z at 26 ends the file after two lines: codes 1 to 12, and codes 14 to 25.
  cases.push_back({"EveryByteValue", all, defaultsWith(line1, line2), "<none>"});

  cases.push_back({"OneMegabyteLine", std::string(1000000, 'A') + "\r\nx\r\n",
                   defaultsWith(std::string(32767, 'A'), "x"), "<none>"});

  // A thousand lines holding their own numbers.
  std::vector<std::string> numbered;
  for (int i = 1; i <= 1000; ++i)
    numbered.push_back(std::to_string(i));
  Settings counted = defaultsWith("1", "2");
  counted.ruleColour = "@04@";
  counted.titleColour = "@05@";
  counted.legendColour = "@06@";
  counted.headerColour = "@07@";
  counted.rowColourA = "@08@";
  counted.rowColourB = "@09@";
  counted.adsEnabled = true;
  counted.adCount = "10";
  counted.flagNames = {"11", "12", "13", "14"};
  counted.flagLetters = {"1", "1", "1", "1"};
  counted.flagLetterHeader = "1  1  1  1";
  counted.nodeCount = 15;
  counted.ruleChar = 16;
  cases.push_back({"AThousandLines", crlf(numbered), counted, "24"});

  cases.push_back({"LfOnlyFileHasLfLineEnds", "My Board\nANSWER05.001\nT\n",
                   [] {
                     Settings s = defaultsWith("My Board", "ANSWER05.001");
                     s.textMode = true;
                     return s;
                   }(),
                   "<none>"});
  cases.push_back({"LfCrStaysInTheLine", "My\n\rBoard\r\nPATH\r\nT\r\n",
                   [] {
                     Settings s = defaultsWith("My\n\rBoard", "PATH");
                     s.textMode = true;
                     return s;
                   }(),
                   "<none>"});

  // CR alone ends lines as CR LF does.
  std::string crOnly;
  // Each line ends with a bare CR, and the settings must equal those of the CR LF base file.
  for (const std::string& line : baseLines())
    crOnly += line + "\r";
  cases.push_back({"CrOnlyLineEnds", crOnly, baseSettings(), "<none>"});

  // Ctrl-Z ends the file, and NULs vanish.
  cases.push_back({"CtrlZInTheMiddle",
                   std::string("My\0 Board\r\nPATH\r\n\x1AT\r\n", 21) + config(),
                   defaultsWith("My Board", "PATH"), "<none>"});
  return cases;
}

// The reading fixture's directory handling applies to every malformed-file case.
class BadConfigurationFiles : public ConfigurationReading,
                              public ::testing::WithParamInterface<BadFileCase> {};

void PrintTo(const BadFileCase& test, std::ostream* out) {
  *out << test.name;
}

TEST_P(BadConfigurationFiles, AreTakenAsTheRulesSay) {
  std::string next;
  EXPECT_SETTINGS(read(GetParam().bytes, &next), GetParam().settings);
  EXPECT_EQ(escaped(next), escaped(GetParam().next));
}

// The whole program on the same files: it neither crashes nor stops early.
TEST_P(BadConfigurationFiles, DoNotStopTheRun) {
  // Only the malformed configuration is given, with no answer file, and the run must still end
  // normally.
  RunOutput run = runBoardlst({{"boardlst.cfg", GetParam().bytes}});
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_TRUE(run.listExists);
  // The assertion stops the test before substr would read before the start of a short screen.
  ASSERT_GE(run.screen.size(), 6u);
  EXPECT_EQ(run.screen.substr(run.screen.size() - 6), "Done!\n");
  // However malformed the configuration, the list still ends with a line ending.
  EXPECT_EQ(run.list.substr(run.list.size() - 2), "\r\n");
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Files, BadConfigurationFiles, ::testing::ValuesIn(badFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boardlst::testing
