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
#include "support/temp_dir.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

// Runs the built boardlst in several modes and compares its output with fixed expectations. Each
// folder under examples must yield the golden check.txt kept for it, and the list line count and
// run warnings must match that report. A table of broken setups drives one parameterized test
// through --check, --quiet, a plain run and --strict, in that order on the same files. Standalone
// tests cover the capping of repeated warnings, quote escaping, reports beyond a thousand
// findings, a read-only list and a strict run with nothing to warn of. Most cases seed
// boardlst.lst with "old list\r\n", so comparing the returned list against it shows whether a mode
// replaced the file.
const std::filesystem::path kSourceDir = BOARDLST_SOURCE_DIR;

// Reads in binary so CR LF pairs and bytes such as Ctrl-Z reach the comparisons unchanged; a file
// that cannot be opened yields an empty string, so a missing golden file fails as a mismatch
// against "".
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Maps each entry of examples/<name> to its bytes, keyed by the bare file name as the program
// expects to find it in its working directory; the iterator does not descend into subfolders, and
// a missing example folder throws.
HostFiles exampleFiles(const std::string& name) {
  HostFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(kSourceDir / "examples" / name))
    files[entry.path().filename().string()] = slurp(entry.path());
  return files;
}

// getline splits on LF only, so a CR LF line keeps its CR; rfind(start, 0) == 0 is a prefix test,
// so "warning: a\nok\n" with "warning: " gives just {"warning: a"}.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0)
      lines.push_back(line);
  }
  return lines;
}

// The parameter is an example folder name under examples, which also names its golden folder.
class ExampleCheck : public ::testing::TestWithParam<std::string> {};

// The report explains every line of the examples; it is kept whole so that any change of it is
// seen. Refresh deliberately with BOARDLST_UPDATE_GOLDEN=1.
TEST_P(ExampleCheck, GivesTheKeptReportAndTouchesNoFile) {
  // The example's own files, with no boardlst.lst among them until the next line adds one.
  HostFiles files = exampleFiles(GetParam());
  files["boardlst.lst"] = "old list\r\n";
  RunOutput check = runBoardlst(files, {"--check"});
  // For "demo" this is tests/golden/demo/check.txt under the source tree.
  std::filesystem::path golden = kSourceDir / "tests" / "golden" / GetParam() / "check.txt";
  // With the variable set, the golden file is overwritten before it is read back, so the
  // comparison below passes by construction; the run must be inspected by hand.
  if (std::getenv("BOARDLST_UPDATE_GOLDEN") != nullptr)
    std::ofstream(golden, std::ios::binary) << check.screen;
  std::string expected = slurp(golden);
  // The extra text names the golden file and where the two first part, which a long report would
  // otherwise hide.
  EXPECT_EQ(expected, check.screen) << golden << ": " << firstDifference(expected, check.screen);
  EXPECT_EQ(check.errors, "");
  EXPECT_EQ(check.list, "old list\r\n");
  // A report with at least one finding must exit 1, a report with none must exit 0.
  bool findings = !linesStartingWith(check.screen, "warning: ").empty();
  EXPECT_EQ(check.exitStatus, findings ? 1 : 0);

  // --quiet keeps the findings alone.
  RunOutput quiet = runBoardlst(files, {"-c", "-q"});
  // Rebuilds the finding lines, each closed by a bare LF, to show that the quiet screen is those
  // lines and nothing else.
  std::string findingLines;
  for (const std::string& line : linesStartingWith(check.screen, "warning: "))
    findingLines += line + "\n";
  EXPECT_EQ(quiet.screen, findingLines);
  EXPECT_EQ(quiet.exitStatus, check.exitStatus);

  // The report's count of list lines is the run's.
  RunOutput run = runBoardlst(exampleFiles(GetParam()));
  // The report's "would have N lines" must give this count, tying --check's prediction to what a
  // run produces.
  std::size_t lines = listLines(run.list).size();
  EXPECT_NE(check.screen.find("boardlst.lst would have " + std::to_string(lines) + " lines"),
            std::string::npos);
  // A run warns of exactly the findings.
  std::string warnings;
  // Each finding must reach standard error as "boardlst: " plus the same line; comparing the whole
  // of run.errors also rules out any other text there.
  for (const std::string& line : linesStartingWith(check.screen, "warning: "))
    warnings += "boardlst: " + line + "\n";
  EXPECT_EQ(run.errors, warnings);
}

// Two parameters, so two instances, each needing its own golden folder.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleCheck, ::testing::Values("demo", "text"));

// Two well-formed boards; the clean baseline that the table and several tests change one file at a
// time.
const std::string kGoodAnswers = answerFile({{"Alpha BBS"}, {"Beta Board"}});

// A broken setup, as sysops make them in an editor: what --check finds (each finding line's start
// after "warning: "), which a run says on standard error too, word for word, and --strict refuses
// to publish with; and what the list holds (the list of a run with --quiet, byte for byte the
// same).
struct BrokenSetup {
  // The gtest name of the case, used by the name generator at instantiation, so it must be unique
  // and made of letters, digits or underscores.
  std::string name;
  HostFiles files;
  // Prefixes in report order; each is matched against the start of a finding line after "warning:
  // ", so a finding may carry more advice after it.
  std::vector<std::string> findings;
  std::string listHolds;  // bytes the new list holds ("" when no list is published)
  // Exit status expected of both the plain and the quiet run; 1 where no list is published.
  int runStatus = 0;
  // Where Windows reads the names itself (DOS paths, blanks at the end), the findings there.
  std::optional<std::vector<std::string>> onWindows = std::nullopt;
  // Matched as a substring of the --check screen; the empty default matches any screen because
  // find("") returns 0.
  std::string reportHolds = "";  // a part of the report (beyond the findings)
};

// lineNumber counts from 1 and must lie within the file; withoutLine(config, 7) drops the seventh
// of 23 lines, leaving the 22 that ALineLeftOut's finding counts.
std::string withoutLine(const std::string& config, int lineNumber) {
  std::vector<std::string> lines = listLines(config);
  lines.erase(lines.begin() + (lineNumber - 1));
  return crlf(lines);
}

// Drops every CR, whether or not an LF follows, so "a\r\nb\r\n" becomes "a\nb\n".
std::string lfOnly(std::string text) {
  std::string out;
  for (char c : text) {
    if (c != '\r')
      out += c;
  }
  return out;
}

// The record line of a board of host_board.h's defaults, as the list shows it.
std::string row(const std::string& name) {
  return rowOf(name, "508-555-0100", "PCBench", "14400", "YNYN");
}

// The list of a setup whose answer files gave no board: its header is published.
const std::string kNoBoards = "Host BBS  List of BBS's";

// Entries fill BrokenSetup's fields in order, so a case giving reportHolds must spell out
// runStatus and onWindows too; trailing fields left out keep their defaults.
std::vector<BrokenSetup> brokenSetups() {
  // Local copies so each entry can name the clean baseline briefly and change only what the case
  // is about.
  const std::string answers = kGoodAnswers;
  const std::string config = configWith();
  // Expected in the list wherever the setup still lets Alpha BBS through unchanged.
  const std::string alpha = row("Alpha BBS");
  // Beta Board's answer lines, used in NoRecordEndBetweenQuestionnaires where they follow Alpha
  // BBS's answer file directly.
  std::vector<std::string> betaLines = answerLines({"Beta Board"});
  // The two cases with run status 1, NoConfiguration and FlagNamesTooLong, expect an empty
  // listHolds, so the test also demands that the old list stays.
  return {
      // ---- the configuration
      {"NoConfiguration",
       {{"ANSWER05.001", answers}},
       {"boardlst.cfg: not found in the current directory, so no list is made and the old one "
        "stays; run boardlst where boardlst.cfg is (from cron: cd to the board's folder first)"},
       "",
       1},
      {"ConfigurationWithLinuxLineEnds",
       {{"boardlst.cfg", lfOnly(config)}, {"ANSWER05.001", answers}},
       {},
       alpha},
      {"ConfigurationWithMixedLineEnds",
       {{"boardlst.cfg", configWith({{1, "Host\nBBS"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg: has mixed line ends (1 lone LFs among 23 CR line ends), so the lines "
        "around each LF run together and its settings land on the wrong lines; save it with CR "
        "LF line ends throughout"},
       "Host\nBBS  List of BBS's"},
      {"ConfigurationWithByteOrderMark",
       {{"boardlst.cfg", "\xEF\xBB\xBF" + config}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 1: the file starts with a UTF-8 byte order mark, which the run takes "
        "as part of the board name: callers see \"\xE2\x88\xA9\xE2\x95\x97\xE2\x94\x90Host BBS\""},
       "\xEF\xBB\xBFHost BBS"},
      {"ALineLeftOut",
       {{"boardlst.cfg", withoutLine(config, 7)}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 22: the file ends after 22 of its 23 lines (line 9 (even row colour) "
        "looks like a one-letter choice, line 10 (advertisements (N: none)) looks like a text, "
        "line 16 (rule character) looks like a one-letter choice); every later setting keeps "
        "its default, and a line left out shifts the ones after it; the line left out is most "
        "likely one of lines 3 to 9 (output (T: plain text) ... even row colour)",
        "boardlst.cfg line 9: \"N\" (even row colour) is not a colour",
        "boardlst.cfg line 16: \"N\" (rule character) is not a number from 1 to 255"},
       alpha},
      {"ExtraLineAtTheTop",
       {{"boardlst.cfg", "\r\n" + config}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 1: the first line is empty and line 3 holds a file name "
        "\"ANSWER05.001\": a line added at the top shifts every setting down by one; remove it",
        "boardlst.cfg line 2: characters 7 and 8 of the answer file name \"Host BBS\"",
        "boardlst.cfg line 15: the node count is 0",
        "Host BBS: no answer file was found for any of the 1 node(s)"},
       "List of BBS's"},
      {"TabAndBlankAroundValues",
       {{"boardlst.cfg", configWith({{1, "\tHost BBS"}, {23, "SN "}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 1: \"\\x09Host BBS\" (board name) has a blank or tab at its start",
        "boardlst.cfg line 23: \"SN \" (sort (S + column letter)) has a blank or tab at its end",
        "boardlst.cfg line 23: \"SN \" asks for a sort, but its last letter names no column"},
       "Sorted by "},
      {"RuleLineEndsTheReading",
       {{"boardlst.cfg", configWith({{16, "-"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 16: the rule line \"-\" starts with \"-\" or a blank, which ends the "
        "reading here"},
       alpha},
      {"RuleCharacterAWord",
       {{"boardlst.cfg", configWith({{16, "double"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 16: \"double\" (rule character) is not a number from 1 to 255, so the "
        "rule lines are made of character 0 (NUL bytes); write 205"},
       "@09@" + std::string(77, '\0')},
      {"RuleCharacterAbove255",
       {{"boardlst.cfg", configWith({{16, "300"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 16: \"300\" (rule character) is not a number from 1 to 255, so the "
        "rule lines are made of character 44; write 205"},
       "@09@" + std::string(77, ',')},
      {"RuleCharacterCtrlZ",
       {{"boardlst.cfg", configWith({{16, "26"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 16: rule character 26 is Ctrl-Z, which ends a text file"},
       "@09@" + std::string(77, '\x1A')},
      {"SortLetterNamesNoColumn",
       {{"boardlst.cfg", configWith({{23, "SX"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 23: \"SX\" asks for a sort, but its last letter names no column"},
       "Sorted by "},
      {"FlagNamesTooLong",
       {{"boardlst.cfg", configWith({{11, "Off line mail readers"}, {12, "Online games"}})},
        {"ANSWER05.001", answers}},
       {"boardlst.cfg line 11: the flag names on lines 11 to 14 are 43 characters together"},
       "",
       1},
      {"PageRowsZero",
       {{"boardlst.cfg", configWith({{17, "H"}, {18, "0"}, {19, "-3"}})},
        {"ANSWER05.001", answers}},
       {"boardlst.cfg line 18: page headers are on, but rows on the first page is 0",
        "boardlst.cfg line 19: page headers are on, but rows on later pages is -3"},
       alpha},
      {"InfoLineCountAboveFour",
       {{"boardlst.cfg", configWith({{20, "5"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 20: \"5\" is not an info line count from 0 to 4"},
       alpha},
      {"NotAColour",
       {{"boardlst.cfg", configWith({{4, "G"}, {8, "yellow"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 4: \"G\" (rule colour) is not a colour",
        "boardlst.cfg line 8: \"yellow\" (odd row colour) is not a colour"},
       "@0yellow@"},
      {"Utf8Title",
       {{"boardlst.cfg", configWith({{22, "T Caf\xC3\xA9 Corner"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 22: \"T Caf\\xc3\\xa9 Corner\" (title (T: custom)) holds UTF-8 text, "
        "which callers see as \"T Caf\xE2\x94\x9C\xE2\x8C\x90 Corner\""},
       "Caf\xC3\xA9 Corner"},
      {"NodeCountZero",
       {{"boardlst.cfg", configWith({{15, "0"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 15: the node count is 0"},
       alpha},
      {"NodeCountTooLow",
       {{"boardlst.cfg", configWith({{15, "2"}})},
        {"ANSWER05.001", answers},
        {"ANSWER05.002", answerFile({{"Gamma Node"}})},
        {"ANSWER05.003", answerFile({{"Delta Node"}})}},
       {"boardlst.cfg line 15: the node count is 2, but 1 more node answer file(s) are there "
        "(ANSWER05.003), whose boards are not listed; write the number of nodes, 3"},
       row("Gamma Node")},
      // ---- the answer file's name
      {"BlanksAroundThePath",
       {{"boardlst.cfg", configWith({{2, "ANSWER05.001 "}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 2: the answer file name \"ANSWER05.001 \" has blanks",
        "ANSWER05.001 : no answer file was found for any of the 1 node(s)"},
       kNoBoards,
       0,
       std::vector<std::string>{}},
      {"DosPath",
       {{"boardlst.cfg", configWith({{2, "C:\\BBS\\ANSWER05.001"}})}},
       {"boardlst.cfg line 2: the answer file name \"C:\\\\BBS\\\\ANSWER05.001\" is a DOS path",
        "boardlst.cfg line 2: characters 7 and 8 of the answer file name",
        "C:\\BBS\\ANSWER05.001: no answer file was found"},
       kNoBoards,
       0,
       std::vector<std::string>{"C:\\BBS\\ANSWER05.001: no answer file was found"}},
      {"QuestionnaireNumberNotTwoDigits",
       {{"boardlst.cfg", configWith({{2, "ANSWERS1.TXT"}})}, {"ANSWERS1.TXT", answers}},
       {"boardlst.cfg line 2: characters 7 and 8 of the answer file name \"ANSWERS1.TXT\""},
       alpha},
      {"AnswerFileNameNotTwelveCharacters",
       {{"boardlst.cfg", configWith({{2, "ANS07.001"}, {15, "3"}})},
        {"ANS07.001", answers},
        {"ANS07.002", answerFile({{"Gamma Node"}})}},
       {"boardlst.cfg line 2: the answer file name \"ANS07.001\" is 9 characters, not 12, so the "
        "other nodes' files are looked for as ANS07.001002, ANS07.001003 (the first nine "
        "characters and the node number)"},
       alpha},
      {"NoAnswerFileForAnyNode",
       {{"boardlst.cfg", configWith({{15, "3"}})}},
       {"ANSWER05.001: no answer file was found for any of the 3 node(s)"},
       kNoBoards},
      {"AnswerFileInCapitals",  // as DOS reads it: a note of the report, no finding
       {{"boardlst.cfg", configWith({{2, "answer05.001"}})}, {"ANSWER05.001", answers}},
       {},
       alpha,
       0,
       std::vector<std::string>{},
       "Notes:\n  answer05.001: read as ANSWER05.001, as DOS would\n"},
      {"TwoCaseVariants",
       {{"boardlst.cfg", configWith({{2, "answer05.001"}})},
        {"ANSWER05.001", answers},
        {"Answer05.001", answers}},
       {"answer05.001: not found, and ANSWER05.001, Answer05.001 differ from it only in case",
        "answer05.001: no answer file was found"},
       kNoBoards},
      // ---- the answer files
      {"AnswersWithLinuxLineEnds",
       {{"boardlst.cfg", config}, {"ANSWER05.001", lfOnly(answers)}},
       {},
       alpha,
       0,
       std::nullopt,
       "Notes:\n  ANSWER05.001: has LF line ends only, so an LF ends its lines\n"},
      {"AnswersWithMixedLineEnds",
       {{"boardlst.cfg", config}, {"ANSWER05.001", answers + lfOnly(answerFile({{"Gamma"}}))}},
       {"ANSWER05.001: has mixed line ends (9 lone LFs among 18 CR line ends), so the lines "
        "around each LF run together and the answers on those lines are lost; a lone LF inside "
        "an answer is a caller's text; find the lines with boardlst --check and mend the ones "
        "the host board did not write"},
       alpha},
      {"AllAnswerFilesEmpty",
       {{"boardlst.cfg", config}, {"ANSWER05.001", ""}},
       {"ANSWER05.001: the answer files found hold no boards, so the new list would list none"},
       kNoBoards},
      {"NoRecordEndBetweenQuestionnaires",
       {{"boardlst.cfg", config}, {"ANSWER05.001", answerFile({{"Alpha BBS"}}) + crlf(betaLines)}},
       {"ANSWER05.001 line 10: [Ref:009] comes a second time before the board \"Alpha BBS\" "
        "ended, so its name is overwritten and two questionnaires make one board; put a line "
        "starting with \"-\" between them"},
       row("Beta Board")},
      {"BoardWithoutName",
       {{"boardlst.cfg", configWith({{20, "1"}, {21, "7"}})},
        {"ANSWER05.001", answerFile({{"Alpha BBS"}}) +
                             crlf({"-", "[Ref:010] 508-555-0111", "[Ref:013] Y", "[Ref:014] N",
                                   "[Ref:015] Y", "[Ref:016] N", "[Ref:024] Nobody named it"})}},
       {"ANSWER05.001 line 11: a board is listed with a blank name: its questionnaire has no "
        "[Ref:009] answer"},
       rowOf("", "508-555-0111", "", "", "YNYN")},
      {"ByteOrderMarkBeforeTheName",
       {{"boardlst.cfg", config},
        {"ANSWER05.001",
         "\xEF\xBB\xBF" + crlf(answerLines({"Alpha BBS"})) + answerFile({{"Beta Board"}})}},
       {"ANSWER05.001 line 1: the file starts with a UTF-8 byte order mark, so its first line is "
        "no answer line"},
       row("Beta Board")},
      {"CtrlZInAnAnswer",
       {{"boardlst.cfg", config},
        {"ANSWER05.001", answerFile({{.name = "Alpha BBS",
                                      .software = "PC\x1A"
                                                  "Bench"},
                                     {"Beta Board"}})}},
       {"ANSWER05.001 line 4: a Ctrl-Z (a caller may have typed it) ends the file's text after "
        "100 of its 352 bytes, so 13 answer line(s) after it are not read; remove the Ctrl-Z",
        "ANSWER05.001 line 2: board \"Alpha BBS\": flag 1 is empty"},
       rowOf("Alpha BBS", "508-555-0100", "PC", "", "    "),
       0,
       std::nullopt,
       "ANSWER05.001: found, 352 bytes (a Ctrl-Z ends its text after 100), 4 lines"},
      {"Utf8BoardName",
       {{"boardlst.cfg", config}, {"ANSWER05.001", answerFile({{"Caf\xC3\xA9 Corner"}})}},
       {"ANSWER05.001 line 2: board \"Caf\\xc3\\xa9 Corner\": its name holds UTF-8 text, which "
        "callers see as \"Caf\xE2\x94\x9C\xE2\x8C\x90 Corner\""},
       row("Caf\xC3\xA9 Corner")},
      {"PhoneNumberCut",
       {{"boardlst.cfg", config}, {"ANSWER05.001", answerFile({{"Alpha BBS", "1-508-555-0100"}})}},
       {"ANSWER05.001 line 2: board \"Alpha BBS\": its phone answer \"1-508-555-0100\" is cut "
        "to \"1-508-555-01\" in the list, a wrong number"},
       rowOf("Alpha BBS", "1-508-555-01", "PCBench", "14400", "YNYN")},
      // A flag answered Yes or No keeps its meaning in its letter; an answer that is long only
      // with the callers' codes taken out of it is not cut.
      {"AnswersCutToTheirColumns",
       {{"boardlst.cfg", configWith({{20, "1"}, {21, "7"}})},
        {"ANSWER05.001", crlf({"-",
                               "[Ref:009] Northfold Kingdom Computer Users Group",
                               "[Ref:010] 508-555-0100",
                               "[Ref:011] Lanternlight BBS 3.0",
                               "[Ref:012] 14400",
                               "[Ref:013] Yes",
                               "[Ref:014] No",
                               "[Ref:015] yes",
                               "[Ref:016] N",
                               "[Ref:024] " + std::string(69, 'i') + "and the end",
                               "-",
                               "[Ref:009] Calm Board\x1B[5m\x1B[5m\x1B[5m",
                               "[Ref:010] 508-555-0111",
                               "[Ref:011] PCBench",
                               "[Ref:012] 14400",
                               "[Ref:013] Y",
                               "[Ref:014] N",
                               "[Ref:015] Y",
                               "[Ref:016] N",
                               "[Ref:024] Fine"})}},
       {"ANSWER05.001: 1 answer(s) held callers' codes",
        "ANSWER05.001 line 2: board \"Northfold Kingdom Comput\": its name answer is cut to 24 "
        "characters in the list, so \"er Users Group\" is lost; shorten the answer",
        "ANSWER05.001 line 4: board \"Northfold Kingdom Comput\": its software answer is cut to "
        "18 characters in the list, so \".0\" is lost; shorten the answer",
        "ANSWER05.001 line 10: board \"Northfold Kingdom Comput\": its info 1 answer is cut to 69 "
        "characters in the list, so \"and the end\" is lost; shorten the answer",
        "ANSWER05.001 line 12: board \"Calm Board\": callers' codes were taken out"},
       rowOf("Northfold Kingdom Comput", "508-555-0100", "Lanternlight BBS 3", "14400", "YNyN")},
      {"ShortPhoneEmptyFlagAndTwice",
       {{"boardlst.cfg", config},
        {"ANSWER05.001", answerFile({{"Alpha BBS"},
                                     {"Short", "555-0100"},
                                     {.name = "Gap", .flags = "Y YN"},
                                     {"Alpha BBS"}})}},
       {"ANSWER05.001 line 11: board \"Short\": its phone \"555-0100\" is shorter than 12",
        "ANSWER05.001 line 20: board \"Gap\": flag 2 is empty",
        "ANSWER05.001 line 28: board \"Alpha BBS\" with phone \"508-555-0100\" is listed again "
        "(first at ANSWER05.001 line 2)"},
       alpha},
      // ---- the advertisements
      {"AdvertisementWithLinuxLineEnds",
       {{"boardlst.cfg", configWith({{10, "1"}})},
        {"ANSWER05.001", answers},
        {"ad#1.bbs", "@0E@First\nSecond\n"}},
       {},
       "@PAUSE@\r\n@0E@First\r\nSecond\r\n@PAUSE@\r\n"},
      {"MoreAdvertisementsThanFiles",
       {{"boardlst.cfg", configWith({{10, "3"}})},
        {"ANSWER05.001", answers},
        {"ad#1.bbs", crlf({"@0E@First"})}},
       {"boardlst.cfg line 10: 2 of the 3 advertisements configured are missing (first "
        "ad#2.bbs), so the list pauses on nothing there"},
       "@PAUSE@\r\n@0E@First\r\n@PAUSE@\r\n@PAUSE@\r\n@PAUSE@\r\n"},
      {"AdCountBeyondReason",
       {{"boardlst.cfg", configWith({{10, "99999999999999999999"}})}, {"ANSWER05.001", answers}},
       {"boardlst.cfg line 10: the ad count \"99999999999999999999\" asks for 32767 "
        "advertisements, each ending in a pause"},
       alpha},
  };
}

// Parameterized over the table above; each entry becomes one test named after its name field.
class BrokenSetupCheck : public ::testing::TestWithParam<BrokenSetup> {};

TEST_P(BrokenSetupCheck, ReportsFindingsAndRunWarnsWithoutChangingTheList) {
  const BrokenSetup& setup = GetParam();
  HostFiles files = setup.files;
  // Seeded as in the example test, so any mode that must not publish can be seen to leave this
  // exact text.
  files["boardlst.lst"] = "old list\r\n";
  // On Windows, a case with its own onWindows findings uses those; everywhere else the table's
  // findings hold.
  const std::vector<std::string>& expected =
      windowsUnderTest() && setup.onWindows ? *setup.onWindows : setup.findings;

  RunOutput check = runBoardlst(files, {"--check"});
  // --check exits 1 exactly when it has something to report, whatever the plain run's status.
  EXPECT_EQ(check.exitStatus, expected.empty() ? 0 : 1);
  // Skipped on Windows for cases with onWindows, since that report describes how Windows resolved
  // the name, not the expected text.
  if (!windowsUnderTest() || !setup.onWindows) {  // Windows itself reads other capitals
    EXPECT_NE(check.screen.find(setup.reportHolds), std::string::npos) << check.screen;
  }
  EXPECT_EQ(check.list, "old list\r\n") << "--check touches no file";
  std::vector<std::string> findings = linesStartingWith(check.screen, "warning: ");
  // An assertion, not an expectation, so a count mismatch stops the test before the loop indexes
  // expected beyond its end.
  ASSERT_EQ(findings.size(), expected.size()) << check.screen;
  std::vector<std::string> expectedWarnings;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    // Prefix match at position 0, in order: the nth finding must begin with the nth expected text.
    EXPECT_EQ(findings[i].rfind("warning: " + expected[i], 0), 0u) << findings[i];
    // A finding must never suggest unix2dos.
    EXPECT_EQ(findings[i].find("unix2dos"), std::string::npos) << "no advice that can harm";
    // The plain run is expected to print each finding on standard error under the program's
    // "boardlst: " prefix.
    expectedWarnings.push_back("boardlst: " + findings[i]);
  }

  // A run says the same, and its list, screen and exit status are those of a quiet run.
  RunOutput quiet = runBoardlst(files, {"--quiet"});
  RunOutput run = runBoardlst(files);
  // Warnings go to standard error only, so list and screen must not depend on whether they are
  // printed.
  EXPECT_EQ(run.list, quiet.list);
  EXPECT_EQ(run.screen, quiet.screen);
  EXPECT_EQ(run.exitStatus, setup.runStatus);
  EXPECT_EQ(quiet.exitStatus, setup.runStatus);
  // Exact equality of the vectors: the same warnings, in the same order as the report, with no
  // extra or missing one.
  EXPECT_EQ(linesStartingWith(run.errors, "boardlst: warning: "), expectedWarnings) << run.errors;
  // --quiet silences the warnings but, per the checks above, not their effect on the list or exit
  // status.
  EXPECT_TRUE(linesStartingWith(quiet.errors, "boardlst: warning: ").empty()) << quiet.errors;
  // An empty listHolds means this setup publishes nothing, so the seeded text must survive the
  // plain run.
  if (setup.listHolds.empty())
    EXPECT_EQ(run.list, "old list\r\n");
  else
    EXPECT_NE(run.list.find(setup.listHolds), std::string::npos) << escaped(run.list);

  // --strict: any warning keeps the old list untouched.
  RunOutput strict = runBoardlst(files, {"--strict"});
  // With no warnings, --strict must publish exactly what a plain run does and exit the same way.
  if (expectedWarnings.empty()) {
    EXPECT_EQ(strict.list, run.list);
    EXPECT_EQ(strict.exitStatus, run.exitStatus);
    return;
  }
  // With two warnings the strict run must exit 1 and keep "old list\r\n", even where the plain run
  // published and exited 0.
  EXPECT_EQ(strict.exitStatus, 1);
  EXPECT_EQ(strict.list, "old list\r\n");
  // --strict changes only whether the list is published, not what the screen shows.
  EXPECT_EQ(strict.screen, run.screen) << "the screen shows the run as always";
  EXPECT_EQ(linesStartingWith(strict.errors, "boardlst: warning: "), expectedWarnings);
  // Checked only where the plain run succeeds; with two warnings the line reads "boardlst:
  // --strict: 2 warning(s), so the new list was not published; ...".
  if (setup.runStatus == 0) {
    EXPECT_EQ(
        linesStartingWith(strict.errors, "boardlst: --strict: "),
        std::vector<std::string>{"boardlst: --strict: " + std::to_string(expectedWarnings.size()) +
                                 " warning(s), so the new list was not published; the "
                                 "previous boardlst.lst was kept"})
        << strict.errors;
  }
}

// The lambda makes each case's name field its gtest name, so a failure reads
// Findings/BrokenSetupCheck.ReportsFindingsAndRunWarnsWithoutChangingTheList/DosPath.
INSTANTIATE_TEST_SUITE_P(Findings, BrokenSetupCheck, ::testing::ValuesIn(brokenSetups()),
                         [](const auto& info) { return info.param.name; });

// Only boardlst.cfg is given; the configuration error must stop the run with status 1 before
// answer files matter.
TEST(RunWarnings, FlagNamesTooLongSaysSoOnStandardError) {
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith({{11, "Off line mail readers"}, {12, "Online games"}})}});
  // The message must come first on standard error, hence the prefix test at position 0, and must
  // say that boardlst.lst was not replaced.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(
      run.errors.rfind("boardlst: boardlst.cfg lines 11 to 14: the flag names are 43 characters "
                       "together, more than 34; shorten them; boardlst.lst was left as it was\n",
                       0),
      0u)
      << run.errors;
}

// Thousands of boards with a slip each do not flood the log: three of a kind, then the count of
// the others; --check lists every one, and --strict counts them all.
TEST(RunWarnings, AFewOfEachKindThenACount) {
  // Ten boards, each with an 8-character phone: n = 1 gives "555-0101" and n = 10 gives
  // "555-0100", so each draws the same kind of warning.
  std::vector<Board> boards;
  for (int n = 1; n <= 10; ++n)
    boards.push_back({"Board " + std::to_string(n), "555-010" + std::to_string(n % 10)});
  HostFiles files = {{"boardlst.cfg", configWith()},
                     {"ANSWER05.001", answerFile(boards)},
                     {"boardlst.lst", "old list\r\n"}};
  RunOutput run = runBoardlst(files);
  std::vector<std::string> warnings = linesStartingWith(run.errors, "boardlst: warning: ");
  // Three individual warnings plus one summary line make four, out of the ten findings.
  ASSERT_EQ(warnings.size(), 4u) << run.errors;
  EXPECT_EQ(warnings[0].rfind("boardlst: warning: ANSWER05.001 line 2: board \"Board 1\": its "
                              "phone \"555-0101\" is shorter than 12 characters",
                              0),
            0u);
  // Ten findings less the three shown leaves the "7 more" of the summary line.
  EXPECT_EQ(warnings[3],
            "boardlst: warning: 7 more of: a phone shorter than 12 characters "
            "(boardlst --check lists every one)");
  // --check is not capped: all ten findings appear, and --quiet keeps only them on the screen.
  RunOutput check = runBoardlst(files, {"--check", "--quiet"});
  EXPECT_EQ(linesStartingWith(check.screen, "warning: ").size(), 10u);
  // The cap affects only printing; --strict counts all ten and keeps the old list.
  RunOutput strict = runBoardlst(files, {"--strict"});
  EXPECT_EQ(strict.list, "old list\r\n");
  EXPECT_NE(strict.errors.find("boardlst: --strict: 10 warning(s)"), std::string::npos);
}

// Only a cut that loses something is counted among the run's warnings: five cut software answers
// are five, whatever the boards' Yes flags (listed as Y) and the run's count of cut answers.
TEST(RunWarnings, CountsTheCutsThatLoseSomething) {
  // Five boards whose 20-character software answer loses ".0" when cut to its 18-character column.
  std::vector<Board> boards;
  for (int n = 1; n <= 5; ++n)
    boards.push_back({.name = "Board " + std::to_string(n), .software = "Lanternlight BBS 3.0"});
  std::string answers = answerFile(boards);
  // Turns each board's first flag answer from "Y" into "Yes", a flag answer longer than its
  // one-letter column.
  for (std::size_t at = answers.find("[Ref:013] Y\r"); at != std::string::npos;
       at = answers.find("[Ref:013] Y\r", at))
    answers.replace(at, 13, "[Ref:013] Yes\r");
  HostFiles files = {
      {"boardlst.cfg", configWith()}, {"ANSWER05.001", answers}, {"boardlst.lst", "old list\r\n"}};
  RunOutput run = runBoardlst(files);
  std::vector<std::string> warnings = linesStartingWith(run.errors, "boardlst: warning: ");
  // Three software cuts are printed one by one and the fourth line summarizes the rest.
  ASSERT_EQ(warnings.size(), 4u) << run.errors;
  EXPECT_EQ(warnings[0],
            "boardlst: warning: ANSWER05.001 line 4: board \"Board 1\": its software "
            "answer is cut to 18 characters in the list, so \".0\" is lost; shorten "
            "the answer");
  // Five cuts less the three shown gives "2 more"; the Yes flags add nothing to it.
  EXPECT_EQ(warnings[3],
            "boardlst: warning: 2 more of: an answer cut to its column (its end is "
            "not listed) (boardlst --check lists every one)");
  // The strict count of 5 matches the five software cuts, so the flag answers are not counted as
  // warnings.
  RunOutput strict = runBoardlst(files, {"--strict"});
  EXPECT_EQ(strict.list, "old list\r\n");
  EXPECT_NE(strict.errors.find("boardlst: --strict: 5 warning(s)"), std::string::npos)
      << strict.errors;
}

// A text in a finding stands between double quotes; one inside it is escaped, so the text's end
// is never in doubt.
TEST(CheckReport, QuotesInsideATextAreEscaped) {
  // A name holding quotes and a backslash, with a short phone so that a finding quotes it.
  RunOutput check = runBoardlst({{"boardlst.cfg", configWith()},
                                 {"ANSWER05.001", answerFile({{"Say \"Hi\" \\o/", "555-0100"}})}},
                                {"--check", "--quiet"});
  EXPECT_EQ(check.screen,
            "warning: ANSWER05.001 line 2: board \"Say \\\"Hi\\\" \\\\o/\": its phone "
            "\"555-0100\" is shorter than 12 characters, so the rest of its row is "
            "shifted left in the list; answer it as XXX-XXX-XXXX\n");
}

// The check keeps a thousand findings about boards of each kind; beyond them it reads the answer
// files again and writes each finding as it comes, so the report is the same, in the same order.
TEST(CheckReport, ListsEveryFindingBeyondThoseItKeeps) {
  // 1500 boards put 500 phone findings beyond the thousand the check keeps.
  constexpr int kBoards = 1500;
  std::vector<Board> boards;
  std::vector<std::string> expected = {
      "warning: boardlst.cfg line 4: \"yellow\" (rule colour) is not a colour"};
  for (int n = 1; n <= kBoards; ++n) {
    boards.push_back({"Board " + std::to_string(n), "555-0100"});
    expected.push_back("warning: ANSWER05.001 line " + std::to_string(2 + 9 * (n - 1)) +
                       ": board \"Board " + std::to_string(n) +
                       "\": its phone \"555-0100\" is shorter than 12 characters, so the rest "
                       "of its row is shifted left in the list; answer it as XXX-XXX-XXXX");
  }
  expected.push_back(
      "warning: boardlst.cfg line 10: 1 of the 1 advertisements configured are "
      "missing");
  // Rule colour "yellow" and one advertisement with no ad file supply the two findings around the
  // board findings.
  HostFiles files = {{"boardlst.cfg", configWith({{4, "yellow"}, {10, "1"}})},
                     {"ANSWER05.001", answerFile(boards)}};
  RunOutput check = runBoardlst(files, {"--check"});
  EXPECT_EQ(check.exitStatus, 1);
  // 1 + 1500 + 1 = 1502 findings in the report's count.
  EXPECT_NE(check.screen.find("\nFindings: 1502\n"), std::string::npos);
  std::vector<std::string> findings = linesStartingWith(check.screen, "warning: ");
  ASSERT_EQ(findings.size(), expected.size());
  for (std::size_t i = 0; i < findings.size(); ++i)
    ASSERT_EQ(findings[i].rfind(expected[i], 0), 0u) << findings[i] << "\n" << expected[i];
  RunOutput quiet = runBoardlst(files, {"--check", "--quiet"});
  // The quiet report must hold the same findings in the same order.
  EXPECT_EQ(linesStartingWith(quiet.screen, "warning: "), findings);
}

// --check says when the list could not be put in place, though the run's files are sound.
TEST(CheckPublishing, AReadOnlyListIsAFinding) {
  // The file mode is set with std::filesystem on the test's side, which this test does not rely on
  // under Windows.
  if (windowsUnderTest())
    GTEST_SKIP() << "the read-only mode is set from this side";
  // No boardlst.lst at first, so --check may report that the list can be put in place.
  HostFiles files = {{"boardlst.cfg", configWith()}, {"ANSWER05.001", kGoodAnswers}};
  RunOutput check = runBoardlst(files, {"--check"});
  EXPECT_NE(check.screen.find("Publishing: the list could be put in place now\n"),
            std::string::npos);
  // A separate directory, so the list can be made read-only before the program runs.
  TempDir dir;
  for (const auto& [name, bytes] : files)
    dir.write(name, bytes);
  dir.write("boardlst.lst", "old list\r\n");
  // Without perm_options, permissions replaces the mode, so every write bit goes and only read
  // bits remain.
  std::filesystem::permissions(dir.path() / "boardlst.lst",
                               std::filesystem::perms::owner_read |
                                   std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read);
  // Each program from deliverables() is checked on the same directory, with --quiet so that the
  // screen holds only the finding.
  for (const std::string& binary : deliverables()) {
    ProgramResult result = runProgram(binary, dir.path(), {"--check", "--quiet"});
    EXPECT_EQ(result.out,
              "warning: boardlst.lst: boardlst.lst is read-only, so a run would not replace it; "
              "make it writable\n");
    // The read-only list is itself a finding, so --check exits 1 though the configuration and
    // answers are sound.
    EXPECT_EQ(result.exitStatus, 1);
  }
}

// Clean files and a seeded list, so a plain run has nothing to warn of and publishes.
TEST(RunWarnings, StrictRunWithoutWarningsPublishesAsUsual) {
  HostFiles files = {{"boardlst.cfg", configWith()},
                     {"ANSWER05.001", kGoodAnswers},
                     {"boardlst.lst", "old list\r\n"}};
  RunOutput strict = runBoardlst(files, {"--strict"});
  RunOutput plain = runBoardlst(files);
  // With no warning, --strict exits 0 and prints nothing on standard error, not even a --strict
  // line.
  EXPECT_EQ(strict.exitStatus, 0);
  EXPECT_EQ(strict.errors, "");
  // The same list and screen as a plain run: --strict only withholds publishing when there are
  // warnings.
  EXPECT_EQ(strict.list, plain.list);
  EXPECT_EQ(strict.screen, plain.screen);
}

}  // namespace
}  // namespace boardlst::testing
