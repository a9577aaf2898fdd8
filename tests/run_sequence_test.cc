// The run from start to exit: what the operator sees on the screen, the command line, the exit
// statuses, and how the run ends when the list file cannot be written or memory runs out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/host_board.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

// The line shown just before the list is written; its presence on the screen shows how far a run
// got.
const std::string kWorking = "Working... Creating output file called BOARDLST.LST\n";
// An earlier list whose exact bytes are compared after a run to show that the run left the file as
// it was.
const std::string kOldList = "@CLS@the list of an earlier run\r\n";

// One board's answers, name, phone, software, baud and four flags in the numbering answerLines
// uses, with no record-end line, joined with CR LF.
const std::string kAnswers =
    crlf({"[Ref:009] Alpha", "[Ref:010] 508-555-0101", "[Ref:011] PCBench", "[Ref:012] 14400",
          "[Ref:013] Y", "[Ref:014] N", "[Ref:015] Y", "[Ref:016] N"});

// Splits text into lines that keep their '\n', so the line lengths add up to offsets into the
// text; a last piece without '\n' is kept whole. For "a\nb" the first pass finds '\n' at 1 and
// takes "a\n"; the second finds none, sets end to 2 and takes "b". Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size() - 1;
    lines.push_back(text.substr(start, end + 1 - start));
    start = end + 1;
  }
  return lines;
}

// ---- the screen --------------------------------------------------------------------------------

struct TranscriptCase {
  const char* name;
  // Configuration lines, numbered from 1, that replace the plain base of configWith.
  std::map<int, std::string> changes;
  std::string screen;
  int exitStatus;
  // Expected error output; cases that leave it out expect nothing there.
  std::string errors;
};

// Lets gtest print a failing case by its name instead of dumping the whole struct.
void PrintTo(const TranscriptCase& test, std::ostream* out) {
  *out << test.name;
}

class Transcript : public ::testing::TestWithParam<TranscriptCase> {};

TEST_P(Transcript, ShowsTheStepsOfTheRun) {
  const TranscriptCase& test = GetParam();
  // Quiet: the warnings have tests of their own (check_test.cc).
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configWith(test.changes)}, {"ANSWER05.001", kAnswers}}, {"--quiet"});
  EXPECT_EQ(escaped(run.screen), escaped(test.screen));
  EXPECT_EQ(run.errors, test.errors);
  EXPECT_EQ(run.exitStatus, test.exitStatus);
}

INSTANTIATE_TEST_SUITE_P(
    RunSequence, Transcript,
    ::testing::Values(
        TranscriptCase{"CodedUnsorted", {}, kBanner + kWorking + "Done!\n", 0},
        TranscriptCase{
            "CodedSorted", {{23, "SN"}}, kBanner + "Sorting...\n\n" + kWorking + "Done!\n", 0},
        TranscriptCase{"TextUnsorted",
                       {{3, "T"}},
                       kBanner + "\nOutput is in TEXT\n" + kWorking + "Done!\n",
                       0},
        // "Working..." on the 14th line, below both messages.
        TranscriptCase{"TextSorted",
                       {{3, "T"}, {23, "SN"}},
                       kBanner + "Sorting...\n\n\nOutput is in TEXT\n" + kWorking + "Done!\n",
                       0},
        // Text output shows nothing about advertisements, even when they are enabled.
        TranscriptCase{"TextWithAds",
                       {{3, "T"}, {10, "2"}},
                       kBanner + "\nOutput is in TEXT\n" + kWorking + "Done!\n",
                       0},
        TranscriptCase{
            "CodedWithoutAds",
            {{10, "0"}},
            kBanner + kWorking + "\nAdding BBS ANSI Advertisements.   No Ads found\n\nDone!\n",
            0},
        TranscriptCase{"FlagNamesTooLong",
                       {{11, "Off line Readers"}, {12, "Game Boards"}, {13, "File Boards"}},
                       "Your flag names are to long! Reduce them to 34 characters in total "
                       "length.\n",
                       1,
                       "boardlst: boardlst.cfg lines 11 to 14: the flag names are 43 characters "
                       "together, more than 34; shorten them; boardlst.lst was left as it was\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the command line --------------------------------------------------------------------------

TEST(CommandLine, HelpAndVersionTouchNoFile) {
  // Both spellings of help must print the same text, and the version flag prints one fixed line.
  const std::vector<std::vector<std::string>> informational = {{"--help"}, {"-h"}, {"--version"}};
  // Run once with no files at all, this gives the reference help text for every other check.
  RunOutput help = runBoardlst({}, {"--help"});
  // An rfind starting at 0 tests only whether the screen begins with the usage line.
  ASSERT_EQ(help.screen.rfind("Usage: boardlst", 0), 0u) << help.screen;
  EXPECT_NE(help.screen.find("--version"), std::string::npos);

  for (const std::vector<std::string>& arguments : informational) {
    std::string expected = arguments[0] == "--version" ? "boardlst 2.1\n" : help.screen;
    // With an old list and a configuration present: neither is touched, and nothing is run.
    RunOutput withList = runBoardlst(
        {{"boardlst.cfg", configWith()}, {"ANSWER05.001", kAnswers}, {"boardlst.lst", kOldList}},
        arguments);
    EXPECT_EQ(withList.screen, expected) << arguments[0];
    EXPECT_EQ(withList.errors, "") << arguments[0];
    EXPECT_EQ(withList.exitStatus, 0) << arguments[0];
    // The old list must come back byte for byte: an informational flag never writes the list.
    EXPECT_EQ(withList.list, kOldList) << arguments[0];
    // Without one, none is made.
    RunOutput withoutList =
        runBoardlst({{"boardlst.cfg", configWith()}, {"ANSWER05.001", kAnswers}}, arguments);
    EXPECT_EQ(withoutList.screen, expected) << arguments[0];
    EXPECT_FALSE(withoutList.listExists) << arguments[0];
  }
}

TEST(CommandLine, AnyOtherArgumentIsRefused) {
  RunOutput help = runBoardlst({}, {"--help"});
  struct BadCase {
    std::vector<std::string> arguments;
    std::string named;
  };
  // Each bad argument is paired with the text the first error line must name. Extra words after a
  // valid flag, a different letter case, a joined short option and even the configuration file's
  // name are all refused.
  const BadCase cases[] = {
      {{"-x"}, "-x"},
      {{"foo"}, "foo"},
      {{"--help", "extra"}, "extra"},
      {{"--version", "now"}, "now"},
      {{"--HELP"}, "--HELP"},
      {{"-hx"}, "-hx"},
      {{"boardlst.cfg"}, "boardlst.cfg"},
  };
  for (const BadCase& test : cases) {
    // Used only in failure messages, and joins at most the first two arguments.
    std::string shown =
        test.arguments[0] + (test.arguments.size() > 1 ? " " + test.arguments[1] : "");
    RunOutput run = runBoardlst(
        {{"boardlst.cfg", configWith()}, {"ANSWER05.001", kAnswers}, {"boardlst.lst", kOldList}},
        test.arguments);
    EXPECT_EQ(run.exitStatus, 2) << shown;
    EXPECT_EQ(run.screen, "") << shown;
    EXPECT_EQ(run.list, kOldList) << shown;
    // linesOf keeps each '\n', so the first line's size is exactly where the help text must begin.
    std::vector<std::string> lines = linesOf(run.errors);
    ASSERT_FALSE(lines.empty()) << shown;
    EXPECT_NE(lines[0].find(test.named), std::string::npos)
        << shown << ": the first line should name " << test.named << ": " << lines[0];
    // After the one line that names the argument, the error output must be the help text
    // unchanged.
    EXPECT_EQ(run.errors.substr(lines[0].size()), help.screen) << shown;
  }
  // An empty argument is an argument too.
  RunOutput empty = runBoardlst({{"boardlst.lst", kOldList}}, {""});
  EXPECT_EQ(empty.exitStatus, 2);
  EXPECT_EQ(empty.list, kOldList);
}

// ---- a list file that cannot be written --------------------------------------------------------

void expectReportedListFailure(const ProgramResult& result, const std::string& reason) {
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, kBanner + kWorking + "Done!\n") << "the run still goes to its end";
  std::vector<std::string> lines = linesOf(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_NE(lines[0].find("boardlst.lst"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
}

TEST(ListFileFailure, AReadOnlyDirectoryIsReportedAtTheEnd) {
  if (windowsUnderTest())
    GTEST_SKIP() << "a directory's permissions do not keep Windows from changing its files, and "
                    "Wine's setup belongs to the user who made it, not to nobody";
  for (const std::string& binary : deliverables()) {
    TempDir dir;
    dir.write("boardlst.cfg", configWith());
    dir.write("ANSWER05.001", kAnswers);
    dir.write("boardlst.lst", kOldList);
    // Read and search only, for everyone, so no entry in the directory can be created, renamed or
    // removed.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
    ProgramResult result;
    // A run as root ignores these permissions, so the test is skipped when the run cannot be made
    // as another user.
    if (!runUnprivileged(binary, dir.path(), result))
      GTEST_SKIP() << "running as root and setpriv is missing";
    SCOPED_TRACE(binary);
    // The reason is the C library's own text for EACCES, so the check holds whatever its wording.
    expectReportedListFailure(result, std::strerror(EACCES));
    EXPECT_EQ(dir.read("boardlst.lst"), kOldList) << "a list nobody may write was changed";
  }
}

TEST(ListFileFailure, AListThatIsADirectoryIsReportedAtTheEnd) {
  for (const std::string& binary : deliverables()) {
    TempDir dir;
    dir.write("boardlst.cfg", configWith());
    dir.write("ANSWER05.001", kAnswers);
    // Writing a file below the list's name makes boardlst.lst a directory that holds one file.
    dir.write("boardlst.lst/keep", "x");
    ProgramResult result = runProgram(binary, dir.path());
    SCOPED_TRACE(binary);
    expectReportedListFailure(result, "is a directory, not a regular file");
    // The file inside the directory that stands at the list's name must be untouched.
    EXPECT_EQ(dir.read("boardlst.lst/keep"), "x");
  }
}

// ---- out of memory -----------------------------------------------------------------------------

// A sorted run keeps every board until the end. 200,000 tiny boards need far more than the
// 32 MiB of address space allowed here, while both deliverables start well within it.
TEST(OutOfMemory, EndsTheRunWithItsMessage) {
#if BOARDLST_SANITIZED
  GTEST_SKIP() << "the sanitizer's own address space does not fit an address-space limit";
#endif
  if (!onPath("prlimit"))
    GTEST_SKIP() << "prlimit is not installed";
  // A non-empty system under test means an emulator runs the program, and the limit would fall on
  // the emulator.
  if (!systemUnderTest().empty())
    GTEST_SKIP() << "the limit would bind the emulator, which needs far more, not the program";
  // A board of a full-width name takes some 50 bytes in the table; these need more than the limit.
  std::string answers;
  // Each pair is a 36-byte name answer and a 3-byte line of one dash, so 600000 pairs make
  // 23,400,000 bytes of answers.
  for (int i = 0; i < 600000; ++i)
    answers += "[Ref:009] Lighthouse Harbor Lights\r\n-\r\n";
  for (const std::string& binary : deliverables()) {
    TempDir dir;
    dir.write("boardlst.cfg", configWith({{23, "SN"}}));
    dir.write("ANSWER05.001", answers);
    // 32 << 20 is 33,554,432 bytes, the address-space limit that prlimit puts on the program it
    // starts.
    ProgramResult result =
        runProgram(binary, dir.path(), {}, {"prlimit", "--as=" + std::to_string(32 << 20)});
    SCOPED_TRACE(binary);
    // Exit status 1 means the program ended the run itself; a status above 128 would mean a signal
    // killed it.
    EXPECT_EQ(result.exitStatus, 1) << "128 + n means killed by signal n\n" << result.err;
    // "Out of Memory\n" is 14 bytes, so the screen must hold at least that much before its tail is
    // taken.
    ASSERT_GE(result.out.size(), 14u) << result.out;
    EXPECT_EQ(result.out.substr(result.out.size() - 14), "Out of Memory\n") << result.out;
    EXPECT_EQ(result.out.find("Done!"), std::string::npos) << result.out;
    // The working line must appear, so memory ran out while boards were being read, not while the
    // program was starting.
    EXPECT_NE(result.out.find(kWorking), std::string::npos) << "memory ran out before the run";
  }
}

}  // namespace
}  // namespace boardlst::testing
