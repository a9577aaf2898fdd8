// DOS file names on a case-sensitive file system: a file the run names that exists only under
// other capitals is read, as DOS and the host board would; the exact name always wins; two
// variants and no exact name give none; the old list in capitals is the one replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "base/dos_names.h"
#include "check/check_report.h"
#include "run/board_list_run.h"
#include "support/faulty_file_system.h"
#include "support/host_board.h"
#include "support/recording_console.h"
#include "support/whole_run.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

// Only A to Z and a to z fold: '@' and '`', like '[' and '{', differ by 0x20 just as a capital and
// its small letter do, so folding by that bit alone would wrongly match them. Names of different
// lengths never match, and the high bytes 0x90 and 0x82 stay distinct.
TEST(DosNames, OnlyAsciiLettersIgnoreCase) {
  EXPECT_TRUE(sameIgnoringAsciiCase("ANSWER05.001", "answer05.001"));
  EXPECT_TRUE(sameIgnoringAsciiCase("AD#1.BBS", "ad#1.bbs"));
  EXPECT_FALSE(sameIgnoringAsciiCase("ANSWER05.001", "ANSWER05.0011"));
  EXPECT_FALSE(sameIgnoringAsciiCase("@", "`")) << "the codes next to the letters stay apart";
  EXPECT_FALSE(sameIgnoringAsciiCase("[", "{"));
  EXPECT_FALSE(sameIgnoringAsciiCase("\x90", "\x82")) << "cp437 E acute and e acute stay apart";
}

// The board name is the text of each body line before its first double blank; if a line has no
// double blank, find gives npos and substr keeps the whole line.
std::vector<std::string> boardNames(const std::string& list) {
  std::vector<std::string> names;
  for (const std::string& line : bodyLines(list, true, false))
    names.push_back(line.substr(0, line.find("  ")));
  return names;
}

// One parameterised case: configuration lines added to the default, the host files, the board
// names expected in list order, and the expected start of each warning line.
struct CaseVariant {
  const char* name;
  std::map<int, std::string> config;
  HostFiles files;
  std::vector<std::string> boards;
  std::vector<std::string> warnings;  // the run's, each line's start after "boardlst: warning: "
};

class CaseVariants : public ::testing::TestWithParam<CaseVariant> {};

TEST_P(CaseVariants, AreFoundAsDosWouldFindThem) {
  const CaseVariant& test = GetParam();
  HostFiles files = test.files;
  std::map<int, std::string> config = test.config;
  config[3] = "T";
  // The default configuration is written only when the case brings no BOARDLST.CFG of its own, so
  // ConfigurationInCapitals runs with only the capitalised file present and must still find it.
  if (files.count("BOARDLST.CFG") == 0)
    files["boardlst.cfg"] = configWith(config);
  RunOutput run = runBoardlst(files);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(boardNames(run.list), test.boards) << escaped(run.list);
  std::istringstream errors(run.errors);
  std::vector<std::string> warnings;
  for (std::string line; std::getline(errors, line);)
    warnings.push_back(line);
  // The counts are compared first, with ASSERT, so the loop below indexes both vectors within
  // range; rfind at position 0 returns 0 only when the line starts with the prefix.
  ASSERT_EQ(warnings.size(), test.warnings.size()) << run.errors;
  for (std::size_t i = 0; i < warnings.size(); ++i)
    EXPECT_EQ(warnings[i].rfind("boardlst: warning: " + test.warnings[i], 0), 0u) << warnings[i];
}

// Two answer files that differ only in their board's name, so the listed names show which file
// each case read.
const std::string kAlpha = answerFile({{"Alpha"}});
const std::string kBeta = answerFile({{"Beta"}});

// ExactAndVariant shows the exact name winning over another capitalisation, and TwoVariants shows
// that two variants with no exact name give an empty list and two warnings; InADirectory checks
// that case is also ignored for a name given with a directory. The last lambda names each instance
// after its name field.
INSTANTIATE_TEST_SUITE_P(
    DosNames, CaseVariants,
    ::testing::Values(
        CaseVariant{"ExactOnly", {}, {{"ANSWER05.001", kAlpha}}, {"Alpha"}, {}},
        CaseVariant{
            "VariantOnly", {{2, "answer05.001"}}, {{"ANSWER05.001", kAlpha}}, {"Alpha"}, {}},
        CaseVariant{"ExactAndVariant",
                    {{2, "answer05.001"}},
                    {{"answer05.001", kAlpha}, {"ANSWER05.001", kBeta}},
                    {"Alpha"},
                    {}},
        CaseVariant{"TwoVariants",
                    {{2, "answer05.001"}},
                    {{"ANSWER05.001", kAlpha}, {"Answer05.001", kBeta}},
                    {},
                    {"answer05.001: not found, and ANSWER05.001, Answer05.001 differ from it "
                     "only in case, so none of them was read; keep one of them",
                     "answer05.001: no answer file was found"}},
        CaseVariant{"SecondNodeInCapitals",
                    {{2, "answer05.001"}, {15, "2"}},
                    {{"answer05.001", kAlpha}, {"ANSWER05.002", kBeta}},
                    {"Alpha", "Beta"},
                    {}},
        CaseVariant{"InADirectory",
                    {{2, "data/answer05.001"}},
                    {{"data/ANSWER05.001", kAlpha}},
                    {"Alpha"},
                    {}},
        CaseVariant{"ConfigurationInCapitals",
                    {},
                    {{"BOARDLST.CFG", configWith({{3, "T"}})}, {"ANSWER05.001", kAlpha}},
                    {"Alpha"},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Advertisements are copied in coded output only.
TEST(DosNames, AdvertisementInCapitalsIsCopied) {
  // The advertisement exists only as AD#1.BBS, yet the list must carry its line between two
  // @PAUSE@ lines and the run must write no warning.
  RunOutput run = runBoardlst({{"boardlst.cfg", configWith({{10, "1"}})},
                               {"ANSWER05.001", kAlpha},
                               {"AD#1.BBS", crlf({"@0E@Our ad"})}});
  EXPECT_NE(run.list.find("@PAUSE@\r\n@0E@Our ad\r\n@PAUSE@\r\n"), std::string::npos);
  EXPECT_EQ(run.errors, "") << "DOS would read it so: nothing to warn about";
  // The same files under --check: the report says where the file was found and adds it under
  // Notes, and the exit status stays 0.
  RunOutput check = runBoardlst({{"boardlst.cfg", configWith({{10, "1"}})},
                                 {"ANSWER05.001", kAlpha},
                                 {"AD#1.BBS", crlf({"@0E@Our ad"})}},
                                {"--check"});
  EXPECT_NE(check.screen.find("  ad#1.bbs: found as AD#1.BBS, "), std::string::npos);
  EXPECT_NE(check.screen.find("Notes:\n  ad#1.bbs: read as AD#1.BBS, as DOS would\n"),
            std::string::npos)
      << check.screen;
  EXPECT_EQ(check.exitStatus, 0) << "other capitals are a note, not a finding";
}

TEST(DosNames, OldListInCapitalsIsTheOneReplaced) {
  HostFiles files = {{"boardlst.cfg", configWith({{3, "T"}})},
                     {"ANSWER05.001", kAlpha},
                     {"BOARDLST.LST", "old list from DOS\r\n"}};
  // plain is the list from a run with no old list, so it is the content the replaced file must
  // hold.
  RunOutput plain =
      runBoardlst({{"boardlst.cfg", configWith({{3, "T"}})}, {"ANSWER05.001", kAlpha}});
  TempDir dir;
  for (const auto& [name, bytes] : files)
    dir.write(name, bytes);
  // Each deliverable runs in the same directory; after each run BOARDLST.LST must hold the new
  // list and no boardlst.lst may appear, so the capitalised old list was replaced in place.
  for (const std::string& binary : deliverables()) {
    ProgramResult result = runProgram(binary, dir.path());
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(dir.read("BOARDLST.LST"), plain.list) << binary;
    EXPECT_FALSE(dir.exists("boardlst.lst")) << binary;
  }
  // With both names there, boardlst.lst is the list and the other is left alone.
  dir.write("boardlst.lst", "old list\r\n");
  dir.write("BOARDLST.LST", "other list\r\n");
  ProgramResult result = runProgram(deliverables().front(), dir.path());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(dir.read("boardlst.lst"), plain.list);
  EXPECT_EQ(dir.read("BOARDLST.LST"), "other list\r\n");
}

// A directory that cannot be listed leaves every name as it is: exact names are read, others
// are missing as before, and the check says why it could not look further.
TEST(DosNames, DirectoryThatCannotBeListed) {
  TempDir dir;
  dir.write("boardlst.cfg", configWith({{3, "T"}, {2, "answer05.001"}, {15, "2"}}));
  dir.write("ANSWER05.001", kAlpha);
  dir.write("answer05.002", kBeta);
  std::filesystem::path previous = std::filesystem::current_path();
  // runBoardList and runCheck are given relative names, so the working directory is switched to
  // the temporary one and restored right after the two runs, before any expectation.
  std::filesystem::current_path(dir.path());
  PosixFileSystem posix;
  FaultyFileSystem fileSystem(posix);
  // With listing failing, answer05.001 cannot be matched to ANSWER05.001, while answer05.002
  // exists under its exact name, so only Beta is listed.
  fileSystem.failListing("Permission denied");
  RecordingConsole console;
  std::ostringstream errors;
  int status = runBoardList(fileSystem, console, errors);
  std::string list = dir.read("boardlst.lst");
  std::ostringstream report;
  int checkStatus = runCheck(fileSystem, report, false);
  std::filesystem::current_path(previous);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(boardNames(list), std::vector<std::string>{"Beta"});
  // Here a missing file is a finding, so the check exits with 1, unlike the note for other
  // capitals in AdvertisementInCapitalsIsCopied.
  EXPECT_EQ(checkStatus, 1);
  EXPECT_NE(report.str().find("  node 1  answer05.001: not found (its directory cannot be listed: "
                              "Permission denied)\n"),
            std::string::npos)
      << report.str();
  EXPECT_NE(report.str().find("warning: answer05.001: not found, and its directory cannot be "
                              "listed (Permission denied)"),
            std::string::npos)
      << report.str();
}

}  // namespace
}  // namespace boardlst::testing
