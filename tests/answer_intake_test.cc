// Reading the answer files of every node: tags, record ends, node files, and what broken files
// give.
#include <gtest/gtest.h>

#include "intake/node_files.h"
#include "support/host_board.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

// Seventy-seven copies of one byte: the rule drawn above and below the heading and the closing
// block in the expected lists.
const std::string kRule(77, '\xCD');

// Expected record line of a board in text form. The name is padded to 24 columns ("Alpha" gets 19
// blanks), then two blanks, the phone and the fixed software, baud and flag columns that
// answerFile's defaults give.
std::string textLine(const std::string& name, const std::string& phone = "508-555-0100") {
  return name + std::string(24 - name.size(), ' ') + "  " + phone +
         "  PCBench             14400  Y  N  Y  N";
}

// Node 2 has no answer file, yet the screen still reports adding it and the run ends with status
// 0. The four boards from nodes 1 and 3 come out in name order, alternating @03@ and @0B@.
TEST(MultiNodeRun, SortsEveryNodesBoardsAndSkipsAMissingNode) {
  // Node 1 is written in raw tags with a lone "-" record end between its boards, Delta first.
  // Sorting must therefore move Alpha ahead of boards from another file.
  std::string node1 =
      crlf({"[Ref:009] Delta", "[Ref:010] 508-555-0100", "[Ref:011] PCBench", "[Ref:012] 14400",
            "[Ref:013] Y", "[Ref:014] N", "[Ref:015] Y", "[Ref:016] N", "[Ref:024] Delta info", "-",
            "[Ref:009] Alpha", "[Ref:010] 508-555-0100", "[Ref:011] PCBench", "[Ref:012] 14400",
            "[Ref:013] Y", "[Ref:014] N", "[Ref:015] Y", "[Ref:016] N", "[Ref:024] Alpha info"});
  // Charlie carries the info text "C" and Bravo none; Bravo's info line still appears, with
  // nothing after the colour code.
  std::string node3 = answerFile({{"Charlie", "508-555-0100", "PCBench", "14400", "YNYN", {"C"}},
                                  {"Bravo", "508-555-0100", "PCBench", "14400", "YNYN"}});
  RunOutput run = runBoardlst(
      {{"boardlst.cfg",
        configWith({{15, "3"}, {17, "H"}, {18, "2"}, {19, "3"}, {20, "1"}, {21, "A"}, {23, "SN"}})},
       {"ANSWER05.001", node1},
       {"ANSWER05.003", node3}});
  std::string legend = "@0B@Flags: B = Baud   O = Off line   G = Games   F = Files   A = Adult";
  std::string columns =
      "@0F@BBS Name                  Phone #       Software            B      O  G  F  A";
  std::string expected = crlf({
      "@CLS@@09@" + kRule,
      "@0E@Host BBS  List of BBS's",
      "@09@" + kRule,
      std::string(28, ' ') + "@07@Sorted by BBS Name",
      "",
      legend,
      "",
      columns,
      "",
      "@03@" + textLine("Alpha"),
      "@07@ Info -@0A@Alpha info",
      legend,
      columns,
      "",
      "@0B@" + textLine("Bravo"),
      "@07@ Info -@0A@",
      "@03@" + textLine("Charlie"),
      "@07@ Info -@0A@C",
      legend,
      columns,
      "",
      "@0B@" + textLine("Delta"),
      "@07@ Info -@0A@Delta info",
      "",
      "@09@" + kRule,
      "@0E@SysOp's... Press <Q> on the Main Menu, then fill out questionnair number 5",
      "@09@" + std::string(77, '\xC4'),
      "@0E@" + kCredit,
      "@09@" + kRule,
      "",
  });
  // firstDifference locates where two long lists part, which the bare equality message would not
  // show.
  EXPECT_EQ(run.list, expected) << firstDifference(expected, run.list);
  EXPECT_EQ(run.screen, kBanner +
                            "Sorting...\n\n"
                            "Working... Creating output file called BOARDLST.LST\n"
                            "Multi-Node System!  Adding Node #2\n"
                            "Multi-Node System!  Adding Node #3\n"
                            "Done!\n");
  EXPECT_EQ(run.exitStatus, 0);
}

// name becomes the test's suffix, and answers is the whole content of ANSWER05.001.
struct ReaderCase {
  const char* name;
  std::string answers;
  std::vector<std::string> body;  // record lines of a text-output, unsorted run
};

// gtest prints a parameter on failure; printing only the name keeps long answer bytes out of the
// message.
void PrintTo(const ReaderCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class AnswerReading : public ::testing::TestWithParam<ReaderCase> {};

// Setting 3 is "T", the text output whose screen says "Output is in TEXT", so rows carry no colour
// codes.
TEST_P(AnswerReading, GivesTheBoardsTheRulesPredict) {
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{3, "T"}})}, {"ANSWER05.001", GetParam().answers}});
  EXPECT_EQ(bodyLines(run.list, true, false), GetParam().body);
  EXPECT_EQ(run.exitStatus, 0);
}

// The NUL case passes its length, 43, because the literal holds NUL bytes that would otherwise end
// the string early. In the lone-LF case the LF joins the next line onto the name, shown as a
// blank: "Alpha [Ref:010] 508-555-" is exactly the 24 columns a name keeps. In ColumnTenIsSkipped,
// "[Ref:009]Alpha" loses the "A" because the tenth character is always dropped.
INSTANTIATE_TEST_SUITE_P(
    Intake, AnswerReading,
    ::testing::Values(
        ReaderCase{"LastLineARecordEndWritesTheBoardOnce",
                   answerFile({{"Alpha"}, {"Beta"}}) + "-----\r\n",
                   {textLine("Alpha"), textLine("Beta")}},
        // The LF inside the answer is a caller's control, shown as a blank.
        ReaderCase{"LfOnlyLineEndsAreLineEnds",
                   "[Ref:009] Alpha\n[Ref:010] 508-555-0100\n",
                   {rowOf("Alpha", "508-555-0100")}},
        ReaderCase{"LoneLfAmongCrLfIsText",
                   "[Ref:009] Alpha\n[Ref:010] 508-555-0100\r\n",
                   {rowOf("Alpha [Ref:010] 508-555-")}},
        ReaderCase{"NulBytesAreDropped",
                   std::string("[Ref:009] Al\0pha\r\n[Ref:0\0"
                               "10] 508-555-0100\r\n",
                               43),
                   {rowOf("Alpha", "508-555-0100")}},
        ReaderCase{
            "CtrlZEndsTheFile", crlf({"[Ref:009] Alpha", "\x1a[Ref:009] Beta"}), {rowOf("Alpha")}},
        ReaderCase{"LastLineWithoutLineEndIsRead",
                   "[Ref:009] Alpha\r\n[Ref:010] 1234",
                   {rowOf("Alpha", "1234")}},
        ReaderCase{"LowerCaseTagsAndIndentedLinesAreIgnored",
                   crlf({"[Ref:009] Alpha", "[ref:010] 508-555-0100", " [Ref:011] PCBench", " -",
                         "[Ref:012] 2400"}),
                   {rowOf("Alpha", "", "", "2400")}},
        ReaderCase{"ColumnTenIsSkippedWhateverItHolds",
                   crlf({"[Ref:009]Alpha", "[Ref:010]  12", "[Ref:011]_  Soft  "}),
                   {rowOf("lpha", " 12", "  Soft  ")}},
        ReaderCase{"OverLongAnswersAreCut",
                   crlf({"[Ref:009] " + std::string(30, 'N'), "[Ref:010] " + std::string(20, '5'),
                         "[Ref:012] 1440000", "[Ref:013] Yes"}),
                   {rowOf(std::string(24, 'N'), std::string(12, '5'), "", "14400", "Y   ")}},
        ReaderCase{"NineCharacterTagStoresAnEmptyNameAndTheBoardIsDropped",
                   crlf({"[Ref:009]", "[Ref:010] 508-555-0100"}),
                   {}},
        ReaderCase{"NamelessBoardBetweenTwoIsNeverWritten",
                   answerFile({{"Alpha"}, {""}, {"Beta"}}),
                   {textLine("Alpha"), textLine("Beta")}},
        ReaderCase{"AnswersBeforeTheFirstNameAreIgnored",
                   crlf({"[Ref:010] 999-999-9999", "-", "[Ref:009] Alpha"}),
                   {rowOf("Alpha")}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// Setting 20 is "1", which turns on info lines. The leading "-" finishes nothing. The phone-only
// board is written with 26 blanks for its empty name and gap. The second of two adjacent record
// ends adds no further row, and Beta follows, each board with an " Info -" line.
TEST(AnswerReading, InfoLinesLetRecordEndsFinishNamelessBoards) {
  // With info lines every record end counts, but an empty board is still no board.
  std::string answers = crlf({"-", "[Ref:010] 508-555-0100", "-", "-", "[Ref:009] Beta"});
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{3, "T"}, {20, "1"}})}, {"ANSWER05.001", answers}});
  std::vector<std::string> lines = listLines(run.list);
  // Eight heading lines and five closing lines are cut off, leaving only board rows.
  std::vector<std::string> body(lines.begin() + 8, lines.end() - 5);
  EXPECT_EQ(body,
            (std::vector<std::string>{std::string(26, ' ') + "508-555-0100" + std::string(35, ' '),
                                      " Info -", "Beta" + std::string(57, ' '), " Info -"}));
}

// Node 1 ends with a record end and node 2 is empty. With either sort line, neither the end of one
// file nor the start of the next may repeat or invent a board.
TEST(MultiNodeRun, FilesBeginningWithARecordEndWriteNothingTwice) {
  for (const char* sort : {"N", "SN"}) {
    RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{3, "T"}, {15, "3"}, {23, sort}})},
                                 {"ANSWER05.001", answerFile({{"Alpha"}}) + "-\r\n"},
                                 {"ANSWER05.002", ""},
                                 {"ANSWER05.003", answerFile({{"Beta"}})}});
    // The flag passed to bodyLines follows the sort line: true for "SN", false for "N".
    EXPECT_EQ(bodyLines(run.list, true, sort[0] == 'S'),
              (std::vector<std::string>{textLine("Alpha"), textLine("Beta")}))
        << "sort line " << sort;
  }
}

// Expected names keep the first nine characters of the configured base name and add the node's
// number in three digits. "ANSWERS05.0001" keeps "ANSWERS05" and becomes "ANSWERS05002". "answers"
// is shorter and simply gains "003". Directories are kept, and nodes 1000 and up get an empty
// name.
TEST(NodeFiles, NamesComeFromTheConfiguredName) {
  struct Case {
    std::string configured;
    int node;
    std::string name;
  };
  for (const Case& c : std::vector<Case>{{"ANSWER05.001", 2, "ANSWER05.002"},
                                         {"ANSWER05.001", 12, "ANSWER05.012"},
                                         {"ANSWER05.001", 150, "ANSWER05.150"},
                                         {"ANSWER05.001", 999, "ANSWER05.999"},
                                         // three digits cannot name node 1000 or above
                                         {"ANSWER05.001", 1000, ""},
                                         {"ANSWER05.001", 1001, ""},
                                         {"ANSWERS05.0001", 2, "ANSWERS05002"},
                                         {"answers", 3, "answers003"},
                                         {"/bbs/data/answer05.001", 2, "/bbs/data/answer05.002"},
                                         {"../q/ANSWER05.001", 7, "../q/ANSWER05.007"}}) {
    EXPECT_EQ(nodeFileName(c.configured, c.node), c.name) << c.configured << " node " << c.node;
  }
}

// Node 2's file is sought in the configured directory, not the current one.
TEST(MultiNodeRun, KeepsTheDirectoryOfTheConfiguredPath) {
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{2, "data/answer15.001"}, {3, "T"}, {15, "2"}})},
                   {"data/answer15.001", answerFile({{"Alpha"}})},
                   {"data/answer15.002", answerFile({{"Beta"}})}});
  EXPECT_EQ(bodyLines(run.list, true, false),
            (std::vector<std::string>{textLine("Alpha"), textLine("Beta")}));
}

// On Windows a configured path may be spelled as DOS spelled it: "\" between folders and any
// letter case; the next node's file is found in the same folder all the same.
TEST(MultiNodeRun, OnWindowsTakesBackslashesAndAnyLetterCase) {
  if (!windowsUnderTest())
    GTEST_SKIP() << "only Windows takes \\ as a separator and ignores letter case";
  RunOutput run =
      runBoardlst({{"boardlst.cfg", configWith({{2, "DATA\\ANSWER15.001"}, {3, "T"}, {15, "2"}})},
                   {"data/answer15.001", answerFile({{"Alpha"}})},
                   {"data/answer15.002", answerFile({{"Beta"}})}});
  // No error text shows the backslash path and upper-case name reached the lower-case files.
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(bodyLines(run.list, true, false),
            (std::vector<std::string>{textLine("Alpha"), textLine("Beta")}));
}

// No answer files are given, so the list holds only the frame, and the questionnaire line is the
// fifth from its end.
TEST(Finish, TakesTheQuestionnaireNumberFromTheFileName) {
  struct Case {
    std::string path;
    std::string number;
  };
  for (const Case& c : std::vector<Case>{{"ANSWER05.001", "5"},
                                         {"ANSWER15.001", "15"},
                                         {"ANSWER00.001", "0"},
                                         {"ANSWER", ""},
                                         {"ANSWER0", ""},
                                         {"ANSWER7", "7"},
                                         {"/bbs/data/answer05.001", "5"}}) {
    RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{2, c.path}})}});
    std::vector<std::string> lines = listLines(run.list);
    // ASSERT stops the case before indexing a list shorter than five lines.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(
        lines[lines.size() - 5],
        "@0E@SysOp's... Press <Q> on the Main Menu, then fill out questionnair number " + c.number)
        << c.path;
  }
}

struct AdCase {
  const char* name;
  std::string adCount;
  std::map<std::string, std::string> adFiles;
  // The expected lines between the board section and the closing block.
  std::vector<std::string> tail;  // from the empty line after the boards to the closing block
  std::string screen;             // between "Working..." and "Done!"
};

void PrintTo(const AdCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class Advertisements : public ::testing::TestWithParam<AdCase> {};

// Setting 10 holds the advertisement count, and the ad#N.bbs files are added beside the
// configuration.
TEST_P(Advertisements, AreCopiedBetweenPauses) {
  const AdCase& ads = GetParam();
  HostFiles files = {{"boardlst.cfg", configWith({{10, ads.adCount}})}};
  for (const auto& [name, bytes] : ads.adFiles)
    files[name] = bytes;
  RunOutput run = runBoardlst(files);
  std::vector<std::string> lines = listLines(run.list);
  // Nine heading lines and six closing lines are removed, leaving the list tail that follows the
  // boards.
  std::vector<std::string> tail(lines.begin() + 9, lines.end() - 6);
  EXPECT_EQ(tail, ads.tail);
  std::string working = "Working... Creating output file called BOARDLST.LST\n";
  EXPECT_EQ(run.screen, kBanner + working + ads.screen + "Done!\n");
}

// ad#2.bbs keeps @CLS@ and ends without a line end; the expected tails show its last line still
// written as a line of its own.
const std::map<std::string, std::string> kThreeAds = {
    {"ad#1.bbs", crlf({"one"})},
    {"ad#2.bbs", "@CLS@two\r\n@0E@\xC4\xC4 last line without end"},
    {"ad#3.bbs", crlf({"three"})},
    {"ad#4.bbs", crlf({"four"})}};

// "2.5" copies two files and "3.5" four, halves going to the even count. A missing file is copied
// as nothing between two pauses. "-1" copies none and, unlike "0" or "", prints no "No Ads found".
INSTANTIATE_TEST_SUITE_P(
    Finish, Advertisements,
    ::testing::Values(AdCase{"NoneWhenTheCountIsZero",
                             "0",
                             kThreeAds,
                             {"", "@PAUSE@"},
                             "\nAdding BBS ANSI Advertisements.   No Ads found\n\n"},
                      AdCase{"NoneWhenTheCountIsEmpty",
                             "",
                             kThreeAds,
                             {"", "@PAUSE@"},
                             "\nAdding BBS ANSI Advertisements.   No Ads found\n\n"},
                      AdCase{"MissingFileReadsAsEmpty",
                             "2",
                             {{"ad#2.bbs", crlf({"X", "Y"})}},
                             {"", "@PAUSE@", "@PAUSE@", "X", "Y", "@PAUSE@"},
                             "\nAdding BBS ANSI Advertisements.\n"},
                      AdCase{"HalfRoundsDownToEven",
                             "2.5",
                             kThreeAds,
                             {"", "@PAUSE@", "one", "@PAUSE@", "@CLS@two",
                              "@0E@\xC4\xC4 last line without end", "@PAUSE@"},
                             "\nAdding BBS ANSI Advertisements.\n"},
                      AdCase{"HalfRoundsUpToEven",
                             "3.5",
                             kThreeAds,
                             {"", "@PAUSE@", "one", "@PAUSE@", "@CLS@two",
                              "@0E@\xC4\xC4 last line without end", "@PAUSE@", "three", "@PAUSE@",
                              "four", "@PAUSE@"},
                             "\nAdding BBS ANSI Advertisements.\n"},
                      AdCase{"NegativeCountShowsNoNoAdsLine",
                             "-1",
                             kThreeAds,
                             {"", "@PAUSE@"},
                             "\nAdding BBS ANSI Advertisements.\n"}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

// Even with a count of 2 and ad#1.bbs present, text output writes no pauses or advertisements, and
// the screen shows no advertisement line.
TEST(Finish, TextOutputHasNoAdvertisements) {
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith({{3, "T"}, {10, "2"}})}, {"ad#1.bbs", crlf({"one"})}});
  std::string expected =
      crlf({kRule, "Host BBS  List of BBS's", kRule, "",
            "Flags: B = Baud   O = Off line   G = Games   F = Files   A = Adult", "",
            "BBS Name                  Phone #       Software            B      "
            "O  G  F  A",
            "", "", kRule, kCredit, kRule, ""});
  EXPECT_EQ(run.list, expected) << firstDifference(expected, run.list);
  EXPECT_EQ(run.screen, kBanner +
                            "\nOutput is in TEXT\n"
                            "Working... Creating output file called BOARDLST.LST\n"
                            "Done!\n");
}

}  // namespace
}  // namespace boardlst::testing
