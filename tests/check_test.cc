// boardlst --check and the warnings of a run, on the real program in temporary directories: the
// examples' reports kept as golden files, and a table of broken setups, each giving its findings
// in the report and, where a run warns, the same warning on standard error of a run whose list,
// screen and exit status are those of the same run with --quiet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/host_board.h"
#include "support/program_runner.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

const std::filesystem::path kSourceDir = BOARDLST_SOURCE_DIR;

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

HostFiles exampleFiles(const std::string& name) {
  HostFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(kSourceDir / "examples" / name))
    files[entry.path().filename().string()] = slurp(entry.path());
  return files;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0)
      lines.push_back(line);
  }
  return lines;
}

class ExampleCheck : public ::testing::TestWithParam<std::string> {};

// The report explains every line of the examples; it is kept whole so that any change of it is
// seen. Refresh deliberately with BOARDLST_UPDATE_GOLDEN=1.
TEST_P(ExampleCheck, GivesTheKeptReportAndTouchesNoFile) {
  HostFiles files = exampleFiles(GetParam());
  files["boardlst.lst"] = "old list\r\n";
  RunOutput check = runBoardlst(files, {"--check"});
  std::filesystem::path golden = kSourceDir / "tests" / "golden" / GetParam() / "check.txt";
  if (std::getenv("BOARDLST_UPDATE_GOLDEN") != nullptr)
    std::ofstream(golden, std::ios::binary) << check.screen;
  std::string expected = slurp(golden);
  EXPECT_EQ(expected, check.screen) << golden << ": " << firstDifference(expected, check.screen);
  EXPECT_EQ(check.errors, "");
  EXPECT_EQ(check.list, "old list\r\n");
  bool findings = !linesStartingWith(check.screen, "warning: ").empty();
  EXPECT_EQ(check.exitStatus, findings ? 1 : 0);

  // --quiet keeps the findings alone.
  RunOutput quiet = runBoardlst(files, {"-c", "-q"});
  std::string findingLines;
  for (const std::string& line : linesStartingWith(check.screen, "warning: "))
    findingLines += line + "\n";
  EXPECT_EQ(quiet.screen, findingLines);
  EXPECT_EQ(quiet.exitStatus, check.exitStatus);

  // The report's count of list lines is the run's.
  RunOutput run = runBoardlst(exampleFiles(GetParam()));
  std::size_t lines = listLines(run.list).size();
  EXPECT_NE(check.screen.find("boardlst.lst would have " + std::to_string(lines) + " lines"),
            std::string::npos);
  // A run warns of exactly the findings.
  std::string warnings;
  for (const std::string& line : linesStartingWith(check.screen, "warning: "))
    warnings += "boardlst: " + line + "\n";
  EXPECT_EQ(run.errors, warnings);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleCheck, ::testing::Values("demo", "text"));

const std::string kGoodAnswers = answerFile({{"Alpha BBS"}, {"Beta Board"}});

// A finding line of the report starts "warning: " + start; a run shows the same line behind
// "boardlst: " when it warns about it.
struct Expected {
  std::string start;
  bool warns = false;
};

struct BrokenSetup {
  std::string name;
  HostFiles files;
  std::vector<Expected> findings;
  int runStatus = 0;
  // Where Windows reads the names itself (DOS paths, other capitals, blanks at the end), the
  // findings there.
  std::optional<std::vector<Expected>> onWindows = std::nullopt;
};

std::string withoutLine(const std::string& config, int lineNumber) {
  std::vector<std::string> lines = listLines(config);
  lines.erase(lines.begin() + (lineNumber - 1));
  return crlf(lines);
}

std::string lfOnly(std::string text) {
  std::string out;
  for (char c : text) {
    if (c != '\r')
      out += c;
  }
  return out;
}

std::vector<BrokenSetup> brokenSetups() {
  const std::string answers = kGoodAnswers;
  const std::string config = configWith();
  return {
      {"NoConfiguration",
       {{"ANSWER05.001", answers}},
       {{"boardlst.cfg: not found in the current directory", true}}},
      {"ConfigurationWithLinuxLineEnds",
       {{"boardlst.cfg", lfOnly(config)}, {"ANSWER05.001", answers}},
       {{"boardlst.cfg: has LF-only line ends (23 LFs), so all of it reads as one line", true},
        {"boardlst.cfg line 1: the file ends after 1 of its 23 lines", true},
        {"boardlst.cfg line 2: the answer file name is empty", true}}},
      {"AnswersWithLinuxLineEnds",
       {{"boardlst.cfg", config}, {"ANSWER05.001", lfOnly(answers)}},
       {{"ANSWER05.001: has LF-only line ends (18 LFs)", true}}},
      {"AnswersWithMixedLineEnds",
       {{"boardlst.cfg", config}, {"ANSWER05.001", answers + lfOnly(answerFile({{"Gamma"}}))}},
       {{"ANSWER05.001: has mixed line ends (9 lone LFs among 18 CR line ends)", true}}},
      {"ALineLeftOut",
       {{"boardlst.cfg", withoutLine(config, 7)}, {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 22: the file ends after 22 of its 23 lines (line 9 (even row colour) "
         "looks like a one-letter choice, line 10 (advertisements (N: none)) looks like a text, "
         "line 16 (rule character) looks like a one-letter choice); every later setting keeps "
         "its default, and a line left out shifts the ones after it",
         true},
        {"boardlst.cfg line 9: \"N\" (even row colour) is not a colour"}}},
      {"RuleLineEndsTheReading",
       {{"boardlst.cfg", configWith({{16, "-"}})}, {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 16: the rule line \"-\" starts with \"-\" or a blank, which ends the "
         "reading here"}}},
      {"SortLetterNamesNoColumn",
       {{"boardlst.cfg", configWith({{23, "SX"}})}, {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 23: \"SX\" asks for a sort, but its last letter names no column",
         true}}},
      {"FlagNamesTooLong",
       {{"boardlst.cfg", configWith({{11, "Off line mail readers"}, {12, "Online games"}})},
        {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 11: the flag names on lines 11 to 14 are 43 characters together"}},
       1},
      {"PageRowsZero",
       {{"boardlst.cfg", configWith({{17, "H"}, {18, "0"}, {19, "-3"}})},
        {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 18: page headers are on, but rows on the first page is 0"},
        {"boardlst.cfg line 19: page headers are on, but rows on later pages is -3"}}},
      {"InfoLineCountAboveFour",
       {{"boardlst.cfg", configWith({{20, "5"}})}, {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 20: \"5\" is not an info line count from 0 to 4"}}},
      {"NotAColour",
       {{"boardlst.cfg", configWith({{4, "G"}, {8, "Cyan"}})}, {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 4: \"G\" (rule colour) is not a colour"},
        {"boardlst.cfg line 8: \"Cyan\" (odd row colour) is not a colour"}}},
      {"NodeCountZero",
       {{"boardlst.cfg", configWith({{15, "0"}})}, {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 15: the node count is 0"}}},
      {"BlanksAroundThePath",
       {{"boardlst.cfg", configWith({{2, "ANSWER05.001 "}})}, {"ANSWER05.001", answers}},
       {{"boardlst.cfg line 2: the answer file name \"ANSWER05.001 \" has blanks"},
        {"ANSWER05.001 : no answer file was found for any of the 1 node(s)", true}},
       0,
       std::vector<Expected>{}},
      {"DosPath",
       {{"boardlst.cfg", configWith({{2, "C:\\BBS\\ANSWER05.001"}})}},
       {{"boardlst.cfg line 2: the answer file name \"C:\\\\BBS\\\\ANSWER05.001\" is a DOS path"},
        {"boardlst.cfg line 2: characters 7 and 8 of the answer file name"},
        {"C:\\BBS\\ANSWER05.001: no answer file was found", true}},
       0,
       std::vector<Expected>{{"C:\\BBS\\ANSWER05.001: no answer file was found", true}}},
      {"QuestionnaireNumberNotTwoDigits",
       {{"boardlst.cfg", configWith({{2, "ANSWERS1.TXT"}})}, {"ANSWERS1.TXT", answers}},
       {{"boardlst.cfg line 2: characters 7 and 8 of the answer file name \"ANSWERS1.TXT\""}}},
      {"NoAnswerFileForAnyNode",
       {{"boardlst.cfg", configWith({{15, "3"}})}},
       {{"ANSWER05.001: no answer file was found for any of the 3 node(s)", true}}},
      {"ShortPhoneEmptyFlagAndTwice",
       {{"boardlst.cfg", config},
        {"ANSWER05.001", answerFile({{"Alpha BBS"},
                                     {"Short", "555-0100"},
                                     {.name = "Gap", .flags = "Y YN"},
                                     {"Alpha BBS"}})}},
       {{"ANSWER05.001 line 11: board \"Short\": its phone \"555-0100\" is shorter than 12"},
        {"ANSWER05.001 line 20: board \"Gap\": flag 2 is empty"},
        {"ANSWER05.001 line 28: board \"Alpha BBS\" with phone \"508-555-0100\" is listed again "
         "(first at ANSWER05.001 line 2)"}}},
      {"AnswerFileInCapitals",
       {{"boardlst.cfg", configWith({{2, "answer05.001"}})}, {"ANSWER05.001", answers}},
       {{"answer05.001: not found under this name; ANSWER05.001 was read in its place", true}},
       0,
       std::vector<Expected>{}},
      {"TwoCaseVariants",
       {{"boardlst.cfg", configWith({{2, "answer05.001"}})},
        {"ANSWER05.001", answers},
        {"Answer05.001", answers}},
       {{"answer05.001: not found, and ANSWER05.001, Answer05.001 differ from it only in case",
         true},
        {"answer05.001: no answer file was found", true}}},
      {"AdvertisementWithLinuxLineEnds",
       {{"boardlst.cfg", configWith({{10, "1"}})},
        {"ANSWER05.001", answers},
        {"ad#1.bbs", "@0E@First\nSecond\n"}},
       {{"ad#1.bbs: has LF-only line ends (2 LFs)"}}},
  };
}

class BrokenSetupCheck : public ::testing::TestWithParam<BrokenSetup> {};

TEST_P(BrokenSetupCheck, ReportsFindingsAndRunWarnsWithoutChangingTheList) {
  const BrokenSetup& setup = GetParam();
  HostFiles files = setup.files;
  files["boardlst.lst"] = "old list\r\n";
  const std::vector<Expected>& expected =
      windowsUnderTest() && setup.onWindows ? *setup.onWindows : setup.findings;

  RunOutput check = runBoardlst(files, {"--check"});
  EXPECT_EQ(check.exitStatus, expected.empty() ? 0 : 1);
  EXPECT_EQ(check.list, "old list\r\n") << "--check touches no file";
  std::vector<std::string> findings = linesStartingWith(check.screen, "warning: ");
  ASSERT_EQ(findings.size(), expected.size()) << check.screen;
  std::vector<std::string> expectedWarnings;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    EXPECT_EQ(findings[i].rfind("warning: " + expected[i].start, 0), 0u) << findings[i];
    if (expected[i].warns)
      expectedWarnings.push_back("boardlst: " + findings[i]);
  }

  // A run says the same, and its list, screen and exit status are those of a quiet run.
  RunOutput quiet = runBoardlst(files, {"--quiet"});
  RunOutput run = runBoardlst(files);
  EXPECT_EQ(run.list, quiet.list);
  EXPECT_EQ(run.screen, quiet.screen);
  EXPECT_EQ(run.exitStatus, setup.runStatus);
  EXPECT_EQ(quiet.exitStatus, setup.runStatus);
  EXPECT_EQ(linesStartingWith(run.errors, "boardlst: warning: "), expectedWarnings) << run.errors;
  EXPECT_TRUE(linesStartingWith(quiet.errors, "boardlst: warning: ").empty()) << quiet.errors;

  // --strict: a warning keeps the old list untouched.
  RunOutput strict = runBoardlst(files, {"--strict"});
  if (!expectedWarnings.empty()) {
    EXPECT_EQ(strict.exitStatus, 1);
    EXPECT_EQ(strict.list, "old list\r\n");
    EXPECT_EQ(strict.screen, run.screen) << "the screen shows the run as always";
    EXPECT_EQ(linesStartingWith(strict.errors, "boardlst: warning: "), expectedWarnings);
    EXPECT_EQ(
        linesStartingWith(strict.errors, "boardlst: --strict: "),
        std::vector<std::string>{"boardlst: --strict: " + std::to_string(expectedWarnings.size()) +
                                 " warning(s), so the new list was not published; the "
                                 "previous boardlst.lst was kept"})
        << strict.errors;
  } else {
    EXPECT_EQ(strict.list, run.list);
    EXPECT_EQ(strict.exitStatus, run.exitStatus);
  }
}

INSTANTIATE_TEST_SUITE_P(Findings, BrokenSetupCheck, ::testing::ValuesIn(brokenSetups()),
                         [](const auto& info) { return info.param.name; });

TEST(RunWarnings, FlagNamesTooLongSaysSoOnStandardError) {
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith({{11, "Off line mail readers"}, {12, "Online games"}})}});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors.rfind(
                "boardlst: boardlst.cfg lines 11 to 14: the flag names are 43 characters "
                "together, more than 34; shorten them; boardlst.lst was left as it was\n",
                0),
            0u)
      << run.errors;
}

TEST(RunWarnings, StrictRunWithoutWarningsPublishesAsUsual) {
  HostFiles files = {{"boardlst.cfg", configWith()},
                     {"ANSWER05.001", kGoodAnswers},
                     {"boardlst.lst", "old list\r\n"}};
  RunOutput strict = runBoardlst(files, {"--strict"});
  RunOutput plain = runBoardlst(files);
  EXPECT_EQ(strict.exitStatus, 0);
  EXPECT_EQ(strict.errors, "");
  EXPECT_EQ(strict.list, plain.list);
  EXPECT_EQ(strict.screen, plain.screen);
}

}  // namespace
}  // namespace boardlst::testing
