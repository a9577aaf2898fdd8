// The export: the boards of the list as JSON or CSV, on standard output or put whole into a file,
// with every text as the list shows it in UTF-8, and the list itself left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "export/export_run.h"
#include "support/faulty_file_system.h"
#include "support/host_board.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

// Stands for a list from an earlier run that an export must leave byte for byte as it was.
const std::string kOldList = "@CLS@the list of an earlier run\r\n";

// Coded, unsorted, two description lines.
HostFiles setupOf(const std::vector<Board>& boards, std::map<int, std::string> changes = {}) {
  // emplace leaves any value the caller already gave for 20 or 21 in place; it only fills in lines
  // the caller did not set.
  changes.emplace(20, "2");
  changes.emplace(21, "7");
  return {{"boardlst.cfg", configWith(changes)}, {"ANSWER05.001", answerFile(boards)}};
}

// Every JSON export here starts with these bytes; NoBoardsGivesTheHeadAlone shows that an export
// with no boards is this head followed by ]} and a line feed.
const std::string kJsonHead =
    "{\"title\":\"Host BBS  List of BBS's\",\"hostBoard\":\"Host BBS\",\"sortKey\":null,"
    "\"flags\":[{\"name\":\"Off line\",\"letter\":\"O\"},{\"name\":\"Games\",\"letter\":\"G\"},"
    "{\"name\":\"Files\",\"letter\":\"F\"},{\"name\":\"Adult\",\"letter\":\"A\"}],"
    "\"questionnaire\":\"5\",\"boards\":[";
// The CSV header has one column per flag name, between baud and info, and ends with CR LF like
// every row.
const std::string kCsvHeader =
    "position,node,name,phone,software,baud,Off line,Games,Files,Adult,info,phoneAnswer,"
    "connection,host,port\r\n";

// Quotes, commas, a line feed and a carriage return inside answers (a lone LF and the CR right
// after it belong to the text), control bytes and code page 437 characters. The controls reach
// the export only with --keep-caller-codes, which the two tests of escaping use.
const Board kAwkwardBoard = {
    .name = "Say \"Hi\", Bob",
    .phone = "555-\x82\xCD",
    .software = "Line\n\rTwo",
    .baud = "\x01\x1B",
    .flags = "Y,\"N",
    .infos = {"Tab\there, DEL \x7F", "\xB0\xB1\xB2 art"},
};
// Fields left unset here appear in the expected output as 508-555-0100, PCBench and 14400.
const Board kPlainBoard = {.name = "Plain BBS", .infos = {"Just files"}};

TEST(Export, JsonEscapesEveryAwkwardTextAndConvertsCodePage437) {
  RunOutput run = runBoardlst(setupOf({kAwkwardBoard, kPlainBoard}),
                              {"--export", "json", "--keep-caller-codes"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.screen,
            kJsonHead +
                "\n{\"position\":1,\"node\":1,\"name\":\"Say \\\"Hi\\\", Bob\","
                "\"phone\":\"555-\xC3\xA9\xE2\x95\x90\",\"software\":\"Line\\n\\rTwo\","
                "\"baud\":\"\\u0001\\u001b\",\"flags\":{\"Off line\":\"Y\",\"Games\":\",\","
                "\"Files\":\"\\\"\",\"Adult\":\"N\"},\"info\":[\"Tab\\there, DEL \xE2\x8C\x82\","
                "\"\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93 art\"],"
                "\"phoneAnswer\":\"555-\xC3\xA9\xE2\x95\x90\",\"connection\":\"unknown\","
                "\"host\":null,\"port\":null},\n"
                "{\"position\":2,\"node\":1,\"name\":\"Plain BBS\",\"phone\":\"508-555-0100\","
                "\"software\":\"PCBench\",\"baud\":\"14400\",\"flags\":{\"Off line\":\"Y\","
                "\"Games\":\"N\",\"Files\":\"Y\",\"Adult\":\"N\"},\"info\":[\"Just files\",\"\"],"
                "\"phoneAnswer\":\"508-555-0100\",\"connection\":\"dial-up\",\"host\":null,"
                "\"port\":null}\n]}\n");
}

// A CSV field is quoted when it holds a quote, comma, CR or LF, and inner quotes are doubled; the
// control bytes of baud need no quotes. The two info lines share one field, joined by a blank, and
// host and port are left empty.
TEST(Export, CsvQuotesWhereNeededAndEndsRowsWithCrLf) {
  RunOutput run = runBoardlst(setupOf({kAwkwardBoard, kPlainBoard}),
                              {"--export", "csv", "--keep-caller-codes"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.screen,
            kCsvHeader +
                "1,1,\"Say \"\"Hi\"\", Bob\",555-\xC3\xA9\xE2\x95\x90,\"Line\n\rTwo\","
                "\x01\x1B,Y,\",\",\"\"\"\",N,"
                "\"Tab\there, DEL \xE2\x8C\x82 \xE2\x96\x91\xE2\x96\x92\xE2\x96\x93 art\","
                "555-\xC3\xA9\xE2\x95\x90,unknown,,\r\n"
                "2,1,Plain BBS,508-555-0100,PCBench,14400,Y,N,Y,N,Just files,"
                "508-555-0100,dial-up,,\r\n");
}

TEST(Export, NoBoardsGivesTheHeadAlone) {
  HostFiles setup = setupOf({});
  EXPECT_EQ(runBoardlst(setup, {"--export", "json"}).screen, kJsonHead + "]}\n");
  EXPECT_EQ(runBoardlst(setup, {"--export", "csv"}).screen, kCsvHeader);
}

// The same boards over two nodes: unsorted they come in the order they were answered, sorted in
// the list's sorted order; each remembers its node either way.
TEST(Export, FollowsTheListsOrderSortedOrNot) {
  HostFiles setup = setupOf({{.name = "Zeta"}, {.name = "Alpha"}, {.name = "Mid"}}, {{15, "2"}});
  setup["ANSWER05.002"] = answerFile({{.name = "Beta"}});
  const struct {
    std::string sortLine;
    nlohmann::json sortKey;
    std::vector<std::pair<std::string, int>> boards;  // name, node
  } cases[] = {
      {"N", nullptr, {{"Zeta", 1}, {"Alpha", 1}, {"Mid", 1}, {"Beta", 2}}},
      {"SN", "BBS Name", {{"Alpha", 1}, {"Beta", 2}, {"Mid", 1}, {"Zeta", 1}}},
  };
  for (const auto& c : cases) {
    setup["boardlst.cfg"] = configWith({{15, "2"}, {20, "2"}, {21, "7"}, {23, c.sortLine}});
    RunOutput run = runBoardlst(setup, {"--export", "json"});
    ASSERT_EQ(run.exitStatus, 0) << c.sortLine << ": " << run.errors;
    nlohmann::json data = nlohmann::json::parse(run.screen);
    EXPECT_EQ(data["sortKey"], c.sortKey) << c.sortLine;
    ASSERT_EQ(data["boards"].size(), c.boards.size()) << c.sortLine;
    for (std::size_t i = 0; i < c.boards.size(); ++i) {
      const nlohmann::json& board = data["boards"][i];
      // Positions count from 1 in the exported order, whatever node a board came from.
      EXPECT_EQ(board["position"], i + 1) << c.sortLine;
      EXPECT_EQ(board["name"], c.boards[i].first) << c.sortLine << " position " << i + 1;
      EXPECT_EQ(board["node"], c.boards[i].second) << c.sortLine << " position " << i + 1;
    }
  }
}

TEST(Export, ToAFileReplacesItWholeAndLeavesTheListAlone) {
  HostFiles setup = setupOf({kPlainBoard});
  setup["boardlst.lst"] = kOldList;
  setup["boards.csv"] = "an older export\r\n";
  // The standard-output export gives the bytes the file must hold; comparing run.files whole then
  // fails on a changed list, a changed answer file or a leftover temporary file.
  std::string onStandardOutput = runBoardlst(setup, {"--export", "csv"}).screen;
  RunOutput run = runBoardlst(setup, {"--export", "csv", "-o", "boards.csv"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.screen, "");
  HostFiles expected = setup;
  expected["boards.csv"] = onStandardOutput;
  EXPECT_EQ(run.files, expected) << "only boards.csv may change, and no temporary file stay";
}

TEST(Export, UsageErrorsTouchNothing) {
  // Unknown and miscapitalised formats, a missing value, -o without --export, a repeated --export
  // and a stray argument must each end with status 2, print nothing on standard output, show the
  // usage and change no file.
  const std::vector<std::string> cases[] = {
      {"--export", "xml"},        {"--export"},
      {"--export", "JSON"},       {"-o", "boards.json"},
      {"--export", "json", "-o"}, {"--export", "json", "--export", "csv"},
      {"--export", "csv", "x"},   {"--export", "Dialing"},
  };
  HostFiles setup = setupOf({kPlainBoard});
  for (const auto& arguments : cases) {
    RunOutput run = runBoardlst(setup, arguments);
    std::string shown = ::testing::PrintToString(arguments);
    EXPECT_EQ(run.exitStatus, 2) << shown;
    EXPECT_EQ(run.screen, "") << shown;
    EXPECT_EQ(run.errors.rfind("boardlst: ", 0), 0u) << shown << run.errors;
    EXPECT_NE(run.errors.find("Usage: boardlst"), std::string::npos) << shown;
    EXPECT_EQ(run.files, setup) << shown;
  }
  EXPECT_NE(runBoardlst(setup, {"--export", "xml"}).errors.find("unknown export format 'xml'"),
            std::string::npos);
}

// An -o path in a missing directory fails with status 1, and the message carries the system's
// reason, which is worded differently on Windows and on POSIX systems.
TEST(Export, FailuresSayWhatAndGiveStatus1) {
  HostFiles setup = setupOf({kPlainBoard});
  setup["boards.json"] = "kept\n";
  RunOutput missingDirectory = runBoardlst(setup, {"--export", "json", "-o", "no/boards.json"});
  EXPECT_EQ(missingDirectory.exitStatus, 1);
  // The reason is in the system's own words.
  const std::string noDirectory =
      windowsUnderTest() ? "Path not found" : "No such file or directory";
  EXPECT_EQ(missingDirectory.errors,
            "boardlst: cannot create a new no/boards.json in its "
            "directory: " +
                noDirectory + "; no export was written\n");

  setup["boardlst.cfg"] = configWith({{11, "Off line mail readers"}, {12, "Online games"}});
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--export", "json"},
        std::vector<std::string>{"--export", "csv", "-o", "boards.json"}}) {
    RunOutput tooLong = runBoardlst(setup, arguments);
    EXPECT_EQ(tooLong.exitStatus, 1);
    EXPECT_EQ(tooLong.screen, "");
    EXPECT_NE(
        tooLong.errors.find("flag names on lines 11 to 14 of boardlst.cfg are longer than 34"),
        std::string::npos)
        << tooLong.errors;
    EXPECT_EQ(tooLong.files, setup);
  }
}

// A failed write, close, flush or rename (a full disk, a failing disk) leaves the old file as it
// was and no temporary one.
TEST(Export, AFailedWriteKeepsTheOldFile) {
  TempDir dir;
  for (const auto& [name, bytes] : setupOf({kPlainBoard, kAwkwardBoard}))
    dir.write(name, bytes);
  dir.write("boards.json", "kept\n");
  std::filesystem::path previous = std::filesystem::current_path();
  // exportBoards is given the relative name boards.json, so the working directory is switched to
  // the temporary one for the whole loop and restored after it.
  std::filesystem::current_path(dir.path());
  using Step = FaultyFileSystem::Step;
  // One status shared by the flush and rename cases, captured by reference in their lambdas.
  const Status io = Status::failure(Status::Code::failed, "Input/output error");
  const struct {
    std::string what;
    std::function<void(FaultyFileSystem&)> fault;
    std::string message;
  } cases[] = {
      {"full disk", [](FaultyFileSystem& f) { f.failWrite(1, "No space left on device"); },
       "cannot write boards.json: No space left on device"},
      // Close 1 is that of the empty temporary file when it is made; close 2 ends the writing.
      {"failed close", [](FaultyFileSystem& f) { f.failClose(2, "Input/output error"); },
       "cannot write boards.json: Input/output error"},
      {"failed flush", [&](FaultyFileSystem& f) { f.failStep(Step::sync, io); },
       "cannot write boards.json: Input/output error"},
      {"failed rename", [&](FaultyFileSystem& f) { f.failStep(Step::replace, io); },
       "cannot replace boards.json: Input/output error"},
  };
  for (const auto& c : cases) {
    // Each case builds a new FaultyFileSystem, so a fault set for one case never carries into the
    // next.
    PosixFileSystem posix;
    FaultyFileSystem faulty(posix);
    c.fault(faulty);
    std::ostringstream out, errors;
    int status = exportBoards(faulty, {ExportFormat::json, "boards.json"}, out, errors);
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_EQ(errors.str(), "boardlst: " + c.message + "; the previous boards.json was kept\n")
        << c.what;
    EXPECT_EQ(out.str(), "") << c.what;
    EXPECT_EQ(dir.read("boards.json"), "kept\n") << c.what;
    // The setup's two files plus boards.json make three regular files; a fourth would be a
    // temporary file left behind by the failed write.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3u) << c.what << ": a temporary file stayed behind";
  }
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace boardlst::testing
