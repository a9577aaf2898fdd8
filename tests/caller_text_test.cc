// Callers' text is data: escape sequences, terminal controls and host-board codes are taken out
// of every answer before it is cut, said by a warning and the check, kept only on request; and
// a CSV cell never reaches a spreadsheet as a formula.
#include <gtest/gtest.h>

#include <array>

#include "export/csv_export.h"
#include "intake/caller_text.h"
#include "support/host_board.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

// One call of neutralised: answer goes in, shown is the text that must remain, and removed lists
// each piece taken out, in the order the cleaning takes them.
struct NeutralisingCase {
  const char* name;
  std::string answer;
  std::string shown;
  std::vector<std::string> removed;
};

// gtest prints a parameter through this overload, so only the case's name reaches the log and the
// raw control bytes of its answer do not.
void PrintTo(const NeutralisingCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

class Neutralising : public ::testing::TestWithParam<NeutralisingCase> {};

// Both sides pass through escaped before comparing, so a mismatch shows control bytes as readable
// escapes.
TEST_P(Neutralising, TakesOutWhatActsAndKeepsWhatShows) {
  NeutralisedText result = neutralised(GetParam().answer);
  EXPECT_EQ(escaped(result.text), escaped(GetParam().shown));
  // The removed pieces are compared as whole vectors, so their count and order both count: four
  // backspaces must give four separate pieces, not one.
  std::vector<std::string> removed;
  for (const std::string& piece : result.removed)
    removed.push_back(escaped(piece));
  std::vector<std::string> expected;
  for (const std::string& piece : GetParam().removed)
    expected.push_back(escaped(piece));
  EXPECT_EQ(removed, expected);
}

// In CodeJoinedByCode, taking the inner "@CLS@" out of "@C@CLS@LS@!" leaves "@CLS@!". That code is
// then taken too, leaving "!", so the cleaning goes on until no code is left. In
// EachTerminalControlIsABlank, twelve controls become twelve blanks, while
// GlyphBytesAndCodePage437Stay shows that the other low bytes and the high bytes are kept.
INSTANTIATE_TEST_SUITE_P(
    CallerText, Neutralising,
    ::testing::Values(
        NeutralisingCase{"PlainTextStays", "Evil Board", "Evil Board", {}},
        NeutralisingCase{
            "HostCodeAndBlink", "@CLS@Evil\x1b[5m Board", "Evil Board", {"@CLS@", "\x1b[5m"}},
        NeutralisingCase{"TitleReportRequestAndKeyReassignment",
                         "\x1b]0;pwned\x07\x1b[6n\x1b[0;68;\"DEL *.*\";13pX",
                         "X",
                         {"\x1b]0;pwned\x07", "\x1b[6n", "\x1b[0;68;\"DEL *.*\";13p"}},
        NeutralisingCase{
            "OscEndedByStringTerminator", "a\x1b]2;t\x1b\\b", "ab", {"\x1b]2;t\x1b\\"}},
        NeutralisingCase{"OscRunsToTheEnd", "a\x1b]0;title", "a", {"\x1b]0;title"}},
        NeutralisingCase{"CsiWithoutFinalByteEndsAtOtherBytes",
                         "a\x1b[12\xCD"
                         "b",
                         "a\xCD"
                         "b",
                         {"\x1b[12"}},
        NeutralisingCase{"CsiCutOffAtTheEnd", "a\x1b[1;", "a", {"\x1b[1;"}},
        NeutralisingCase{
            "UnclosedQuoteRunsToTheEnd", "a\x1b[0;\"DEL *.*", "a", {"\x1b[0;\"DEL *.*"}},
        NeutralisingCase{"OtherEscTakesOneByte",
                         "a\x1b"
                         "cb\x1b(0",
                         "ab0",
                         {"\x1b"
                          "c",
                          "\x1b("}},
        NeutralisingCase{"EscAtTheEndAlone", "ab\x1b", "ab", {"\x1b"}},
        NeutralisingCase{"BackspacesCannotRewrite",
                         "Good\x08\x08\x08\x08"
                         "Bad!",
                         "Good    Bad!",
                         {"\x08", "\x08", "\x08", "\x08"}},
        NeutralisingCase{"EachTerminalControlIsABlank",
                         "\x07\x08\t\n\x0b\x0c\r\x0e\x0f\x18\x1a\x7f",
                         std::string(12, ' '),
                         {"\x07", "\x08", "\t", "\n", "\x0b", "\x0c", "\r", "\x0e", "\x0f", "\x18",
                          "\x1a", "\x7f"}},
        NeutralisingCase{"GlyphBytesAndCodePage437Stay",
                         "\x01\x02\x03\x04\x05\x06\x10\x11\x12\x13\x14\x15\x16\x17\x19\x1c\x1d"
                         "\x1e\x1f\x80\x87\xB0\xCD\xFF",
                         "\x01\x02\x03\x04\x05\x06\x10\x11\x12\x13\x14\x15\x16\x17\x19\x1c\x1d"
                         "\x1e\x1f\x80\x87\xB0\xCD\xFF",
                         {}},
        NeutralisingCase{
            "ColourAndPauseCodes", "@0F@Blue@PAUSE@ sky", "Blue sky", {"@0F@", "@PAUSE@"}},
        NeutralisingCase{"CodesOfTwoToTwelveCharacters",
                         "@ab@x@a_b:c@y@ABCDEFGHIJKL@z",
                         "xyz",
                         {"@ab@", "@a_b:c@", "@ABCDEFGHIJKL@"}},
        NeutralisingCase{
            "NotCodes", "@X@ @ABCDEFGHIJKLM@ a@b c@d", "@X@ @ABCDEFGHIJKLM@ a@b c@d", {}},
        NeutralisingCase{"MailAddressStays", "sysop@board.example", "sysop@board.example", {}},
        NeutralisingCase{"CodeJoinedBySequence", "@\x1b[0mCLS@", "", {"\x1b[0m", "@CLS@"}},
        NeutralisingCase{"CodeJoinedByCode", "@C@CLS@LS@!", "!", {"@CLS@", "@CLS@"}},
        NeutralisingCase{"CodeAfterAStrayAt", "@@CLS@", "@", {"@CLS@"}},
        NeutralisingCase{"ControlDoesNotJoinACode", "@CL\x08S@", "@CL S@", {"\x08"}}));

// The quick test lets no answer through that the cleaning would change, wherever the byte
// stands (it looks at 16 bytes at a time, then at the rest one by one).
TEST(CallerText, TheQuickTestMissesNoByteThatStartsACode) {
  // In a 40-byte text, positions 0, 7 and 15 fall in the first 16-byte block, 16 and 31 in the
  // second, and 39 in the 8-byte tail.
  for (std::size_t at : {0, 7, 15, 16, 31, 39}) {
    for (int c = 0; c < 256; ++c) {
      std::string text(40, 'a');
      text[at] = static_cast<char>(c);
      // Whenever the quick test says no, the cleaning must leave the text as it is. Otherwise the
      // quick path would let a code through.
      if (!mayHoldCallerCodes(text)) {
        EXPECT_EQ(neutralised(text).text, text) << c << " at " << at;
      } else {
        // Whenever it says yes, the cleaning must change the text. The one exception is '@': a
        // lone sign among 'a's closes no code, so it stays.
        EXPECT_TRUE(c == '@' || neutralised(text).text != text) << c << " at " << at;
      }
    }
  }
  EXPECT_FALSE(mayHoldCallerCodes("Plain \xCD\x01 text 508-555-0100"));
  // The '@' lies past the first 16 bytes. The answer holds no code, yet the quick test says yes. A
  // yes may be wrong; only a no is binding.
  EXPECT_TRUE(mayHoldCallerCodes("a much longer answer, then sysop@board.example"));
}

// The board of the issue, as a caller typed it, line by line (line 2 the name, line 9 the first
// info line).
const std::string kHostileAnswers = crlf({
    "-",
    "[Ref:009] @CLS@Evil\x1b[5m Board",
    "[Ref:010] 508-555-0100",
    "[Ref:011] PCBench",
    "[Ref:012] 14400",
    "[Ref:013] Y",
    "[Ref:014] N",
    "[Ref:015] Y",
    "[Ref:024] \x1b]0;pwned\x07\x1b[6n\x1b[0;68;\"DEL *.*\";13pX",
    "[Ref:016] N",
});

// Gives the host files of one run: a configuration from configWith, and ANSWER05.001 holding the
// hostile answers by default, or a cleaned copy to compare with.
HostFiles hostileSetup(const std::string& answers = kHostileAnswers) {
  return {{"boardlst.cfg", configWith({{20, "1"}, {21, "7"}})}, {"ANSWER05.001", answers}};
}

// The run warns of both findings the check gives: the file's count, and the board's codes.
const std::string kWarning =
    "boardlst: warning: ANSWER05.001: 2 answer(s) held callers' codes (escape sequences, terminal "
    "controls or host-board codes, first \"@CLS@\"), which were taken out; boardlst --check lists "
    "them board by board, and --keep-caller-codes keeps them\n"
    "boardlst: warning: ANSWER05.001 line 2: board \"Evil Board\": callers' codes were taken out "
    "of its answers (line 2 name \"@CLS@\" \"\\x1b[5m\"; line 9 info 1 "
    "\"\\x1b]0;pwned\\x07\" \"\\x1b[6n\" \"\\x1b[0;68;\\\"DEL *.*\\\";13p\"); the list "
    "shows the rest of the text; --keep-caller-codes keeps them\n";

TEST(HostileBoard, ListsTheTextAloneAndWarns) {
  RunOutput run = runBoardlst(hostileSetup());
  std::string cleanAnswers = kHostileAnswers;
  // The cleaned copy is made by hand: the name's text from "@CLS@" to its line end becomes "Evil
  // Board", and the info text from its first escape through the "X" becomes "X".
  std::size_t name = cleanAnswers.find("@CLS@");
  cleanAnswers.replace(name, cleanAnswers.find("\r\n", name) - name, "Evil Board");
  std::size_t info = cleanAnswers.find("\x1b]0");
  cleanAnswers.replace(info, cleanAnswers.find("X\r\n") + 1 - info, "X");
  // Stops the test if the hand editing missed, since the list comparison below would then be
  // against the wrong file.
  ASSERT_NE(cleanAnswers.find("[Ref:024] X\r\n"), std::string::npos) << escaped(cleanAnswers);
  RunOutput clean = runBoardlst(hostileSetup(cleanAnswers));
  EXPECT_EQ(run.list, clean.list) << firstDifference(clean.list, run.list);
  std::vector<std::string> lines = listLines(run.list);
  EXPECT_EQ(lines.at(9), "@03@" + rowOf("Evil Board", "508-555-0100", "PCBench", "14400", "YNYN"));
  EXPECT_EQ(lines.at(10), "@07@ Info -@07@X");
  // The warning goes only to errors: the screen matches the clean run, and the clean run warns of
  // nothing.
  EXPECT_EQ(run.errors, kWarning);
  EXPECT_EQ(run.screen, clean.screen);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(clean.errors, "");
}

// --check prints the same two findings on the screen, without the "boardlst: " prefix that the
// loop strips from each line, and exits 1 because there are findings.
TEST(HostileBoard, CheckShowsWhatWasTakenOutVisibly) {
  RunOutput check = runBoardlst(hostileSetup(), {"--check", "--quiet"});
  std::string expected = kWarning;
  for (std::size_t at = 0; (at = expected.find("boardlst: ", at)) != std::string::npos;)
    expected.erase(at, std::string("boardlst: ").size());
  EXPECT_EQ(check.screen, expected);
  EXPECT_EQ(check.exitStatus, 1);
}

// With --strict, the two warnings make the run fail with status 1, and boardlst.lst keeps its old
// content instead of a new list.
TEST(HostileBoard, StrictKeepsTheOldList) {
  HostFiles setup = hostileSetup();
  setup["boardlst.lst"] = "the old list\r\n";
  RunOutput run = runBoardlst(setup, {"--strict"});
  EXPECT_EQ(run.list, "the old list\r\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors.rfind(kWarning, 0), 0u) << run.errors;
  EXPECT_NE(run.errors.find("--strict: 2 warning(s)"), std::string::npos) << run.errors;
}

// --keep-caller-codes passes the name and info bytes into the list unchanged, with no warning on
// errors and no callers' codes finding from --check.
TEST(HostileBoard, KeepCallerCodesKeepsTheBytesAndSaysNothing) {
  RunOutput run = runBoardlst(hostileSetup(), {"--keep-caller-codes"});
  std::vector<std::string> lines = listLines(run.list);
  EXPECT_EQ(lines.at(9),
            "@03@" + rowOf("@CLS@Evil\x1b[5m Board", "508-555-0100", "PCBench", "14400", "YNYN"));
  EXPECT_EQ(lines.at(10), "@07@ Info -@07@\x1b]0;pwned\x07\x1b[6n\x1b[0;68;\"DEL *.*\";13pX");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.exitStatus, 0);
  RunOutput check = runBoardlst(hostileSetup(), {"--check", "--keep-caller-codes"});
  EXPECT_EQ(check.screen.find("callers' codes"), std::string::npos) << check.screen;
}

// Whatever a board's texts hold, the report shows them escaped: here the codes are kept, and the
// board's name reaches a finding (its phone is short).
TEST(HostileBoard, CheckReportWritesNoControlByte) {
  // The phone becomes "1" plus a report request. It is short enough to draw a finding that names
  // the board, while its codes are kept.
  std::string answers = kHostileAnswers;
  answers.replace(answers.find("508-555-0100"), 12, "1\x1b[6n");
  RunOutput check = runBoardlst(hostileSetup(answers), {"--check", "--keep-caller-codes"});
  EXPECT_NE(check.screen.find("board \"@CLS@Evil\\x1b[5m Board\": its phone \"1\\x1b[6n\""),
            std::string::npos)
      << check.screen;
  // Every byte the check writes, other than a newline, must be printable ASCII, so the kept
  // escapes appear only in escaped form.
  for (char c : check.screen) {
    auto code = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || (code >= 32 && code < 127)) << "byte " << int(code);
  }
}

// Both exports carry the cleaned name "Evil Board" and the info "X". A dial-up row leaves host and
// port empty, and neither export warns.
TEST(HostileBoard, ExportsCarryTheCleanTexts) {
  RunOutput csv = runBoardlst(hostileSetup(), {"--export", "csv"});
  EXPECT_EQ(csv.screen,
            "position,node,name,phone,software,baud,Off line,Games,Files,Adult,info,phoneAnswer,"
            "connection,host,port\r\n"
            "1,1,Evil Board,508-555-0100,PCBench,14400,Y,N,Y,N,X,508-555-0100,dial-up,,\r\n");
  RunOutput json = runBoardlst(hostileSetup(), {"--export", "json"});
  EXPECT_NE(json.screen.find("\"name\":\"Evil Board\""), std::string::npos) << json.screen;
  EXPECT_NE(json.screen.find("\"info\":[\"X\"]"), std::string::npos) << json.screen;
  EXPECT_EQ(csv.errors + json.errors, "");
}

// One hostile answer, and the clean answer that must give the same list: the codes go before
// the answer is cut, in every field, at the start, middle and end, sorted or not.
struct HostileAnswerCase {
  // Names the case in failure output, through PrintTo below.
  const char* name;
  // The tag picks the answer line that receives the hostile or clean text.
  int tag;  // 9 to 16, 24 to 27
  std::string hostile;
  std::string clean;
};

void PrintTo(const HostileAnswerCase& testCase, std::ostream* out) {
  *out << testCase.name;
}

// Builds a file of two boards, each started by a "-" line. The first has all twelve answers, with
// one replaced.
std::string answersWith(int tag, const std::string& answer) {
  std::array<std::string, 12> answers = {
      "Mike", "508-555-0100", "PCBench",     "14400",      "Y",     "N", "Y",
      "N",    "First line",   "Second line", "Third line", "Fourth"};
  // Maps tags 9–16 to indexes 0–7 and tags 24–27 to 8–11. For example, tag 25 gives 25 − 24 + 8 =
  // 9, replacing "Second line".
  int index = tag <= 16 ? tag - 9 : tag - 24 + 8;
  answers.at(static_cast<std::size_t>(index)) = answer;
  std::vector<std::string> lines = {"-"};
  for (int i = 0; i < 12; ++i) {
    // Runs the same mapping back from index to tag: i = 8 gives 24.
    int lineTag = i < 8 ? 9 + i : 24 + i - 8;
    // Pads the tag to three digits: 9 gives "[Ref:009]", 24 gives "[Ref:024]".
    lines.push_back((lineTag < 10 ? "[Ref:00" : "[Ref:0") + std::to_string(lineTag) + "] " +
                    answers[static_cast<std::size_t>(i)]);
  }
  // A second board, before or after the first depending on its cleaned name.
  lines.insert(lines.end(), {"-", "[Ref:009] Kilo", "[Ref:010] 508-555-0199", "[Ref:013] N"});
  return crlf(lines);
}

class HostileAnswers : public ::testing::TestWithParam<HostileAnswerCase> {};

TEST_P(HostileAnswers, GiveTheListOfTheCleanAnswers) {
  const HostileAnswerCase& answer = GetParam();
  // "N" and "SN" are the sort answers that textConfiguration puts last, so each case runs unsorted
  // and sorted. A cleaned name that moves the board past "Kilo" must then move it the same way.
  for (const char* sort : {"N", "SN"}) {
    std::string config = configWith({{20, "4"}, {21, "A"}, {23, sort}});
    RunOutput hostile = runBoardlst(
        {{"boardlst.cfg", config}, {"ANSWER05.001", answersWith(answer.tag, answer.hostile)}});
    RunOutput clean = runBoardlst(
        {{"boardlst.cfg", config}, {"ANSWER05.001", answersWith(answer.tag, answer.clean)}});
    EXPECT_EQ(hostile.list, clean.list)
        << sort << ": " << firstDifference(clean.list, hostile.list);
    // Exactly one answer must be counted as holding codes.
    EXPECT_NE(hostile.errors.find("ANSWER05.001: 1 answer(s) held callers' codes"),
              std::string::npos)
        << hostile.errors;
    EXPECT_EQ(hostile.exitStatus, 0);
    // The answer is read and matters: kept as it is, it gives another list.
    RunOutput kept = runBoardlst(
        {{"boardlst.cfg", config}, {"ANSWER05.001", answersWith(answer.tag, answer.hostile)}},
        {"--keep-caller-codes"});
    // The kept list must differ, which proves the chosen field is actually read into the list.
    EXPECT_TRUE(kept.list != hostile.list) << sort;
  }
}

// NameLongerThanItsColumn and InfoLongerThanItsColumn show the codes go before the cut: otherwise
// "@0F@" would take four of the name's columns. FlagBell shows a bell becoming a blank, and
// InfoKeyReassignment shows the taken sequence leaving two blanks in "Call  now".
INSTANTIATE_TEST_SUITE_P(
    EveryField, HostileAnswers,
    ::testing::Values(
        HostileAnswerCase{"NameCodeAtStart", 9, "@CLS@Zulu", "Zulu"},
        HostileAnswerCase{"NameSequenceInMiddle", 9, "Ab\x1b[5mle", "Able"},
        HostileAnswerCase{"NameTitleAtEnd", 9, "Able\x1b]0;pwned\x07", "Able"},
        HostileAnswerCase{"NameLongerThanItsColumn", 9, "@0F@Abcdefghijklmnopqrstuvwxyz",
                          "Abcdefghijklmnopqrstuvwxyz"},
        HostileAnswerCase{"PhoneReportRequestAtStart", 10, "\x1b[6n508-555-0100", "508-555-0100"},
        HostileAnswerCase{"SoftwareBackspaces", 11,
                          "PC\x08\x08"
                          "Bench",
                          "PC  Bench"},
        HostileAnswerCase{"BaudPause", 12, "144@PAUSE@00", "14400"},
        HostileAnswerCase{"FlagBehindASequence", 13, "\x1b[1mN", "N"},
        HostileAnswerCase{"FlagBell", 14, "\x07", " "},
        HostileAnswerCase{"FlagColour", 15, "@07@N", "N"},
        HostileAnswerCase{"FlagAfterAReset", 16,
                          "\x1b"
                          "cY",
                          "Y"},
        HostileAnswerCase{"InfoKeyReassignment", 24, "Call \x1b[0;68;\"DEL *.*\";13p now",
                          "Call  now"},
        HostileAnswerCase{"InfoLineFeed", 25, "one\ntwo", "one two"},
        HostileAnswerCase{"InfoJoinedCode", 26, "@CL\x1b[0mS@tail", "tail"},
        HostileAnswerCase{"InfoLongerThanItsColumn", 27, "@0E@" + std::string(69, 'x') + "\x1b[5m",
                          std::string(69, 'x')}));

// A text given to csvField and the exact cell it must return.
struct CsvCase {
  std::string text;
  std::string field;
};

// Texts starting with '=', '@', '+', '-', a tab or a CR are quoted with a leading apostrophe, and
// their inner quotes are doubled. Phone numbers such as "+1 (508) 555-0100" and plain numbers such
// as "-5" or "-2.5" stay bare, so "+cmd" and "- Files" are guarded but they are not.
TEST(CsvField, GuardsCellsThatStartLikeFormulas) {
  const CsvCase cases[] = {
      {"=1+1", "\"'=1+1\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"+cmd", "\"'+cmd\""},
      {"- Files", "\"'- Files\""},
      {"\tx", "\"'\tx\""},
      {"\rx", "\"'\rx\""},
      {"=HYPERLINK(\"http://x.example\")", "\"'=HYPERLINK(\"\"http://x.example\"\")\""},
      {"508-555-0100", "508-555-0100"},
      {"+1 (508) 555-0100", "+1 (508) 555-0100"},
      {"-5", "-5"},
      {"-2.5", "-2.5"},
      {"a=b", "a=b"},
      {"", ""},
  };
  for (const CsvCase& csv : cases)
    EXPECT_EQ(csvField(csv.text), csv.field) << escaped(csv.text);
}

// In a whole export, the name and the software are guarded, while the phone "+1 508 5550" and the
// baud "-1200" stay bare, as the plain number rows above predict.
TEST(CsvField, TheExportGuardsACallersFormula) {
  HostFiles setup = {{"boardlst.cfg", configWith()},
                     {"ANSWER05.001", answerFile({{.name = "=HYPERLINK(\"x.example\")",
                                                   .phone = "+1 508 5550",
                                                   .software = "@SUM(1+1)",
                                                   .baud = "-1200"}})}};
  RunOutput csv = runBoardlst(setup, {"--export", "csv"});
  EXPECT_EQ(csv.screen,
            "position,node,name,phone,software,baud,Off line,Games,Files,Adult,info,phoneAnswer,"
            "connection,host,port\r\n"
            "1,1,\"'=HYPERLINK(\"\"x.example\"\")\",+1 508 5550,\"'@SUM(1+1)\",-1200,Y,N,Y,N,,"
            "+1 508 5550,dial-up,,\r\n");
}

}  // namespace
}  // namespace boardlst::testing
