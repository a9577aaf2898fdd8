// Faults of the file system: the new list cannot be created or written, or a file the run reads
// is a directory, unreadable or missing. Every run must still end with "Done!", publish the new
// list only when it is complete (the old one stays as it was otherwise), say on standard error
// what went wrong with the list, and give exit status 1 only when it was not published.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "run/board_list_run.h"
#include "support/faulty_file_system.h"
#include "support/recording_console.h"
#include "support/whole_run.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

// Coded output, one description line, three advertisements, three boards and enough more of
// them that the list is written in several pieces; no flag names, so no board gives a warning.
HostFiles operatorFiles() {
  std::vector<std::string> more;
  for (int n = 1; n <= 2000; ++n) {
    more.push_back("-----");
    more.push_back("[Ref:009] Board " + std::to_string(n));
    more.push_back("[Ref:010] 413-555-" + std::to_string(1000 + n));
    more.push_back("[Ref:024] Number " + std::to_string(n));
  }
  HostFiles files = {
      {"boardlst.cfg",
       crlf({"My Board", "ANSWER05.001", "C", "9", "E", "B", "F", "3", "B", "3", "", "", "", "",
             "1",        "205",          "N", "",  "",  "1", "A", "N", "N"})},
      {"ANSWER05.001",
       crlf({"-----", "[Ref:009] Alpha BBS", "[Ref:010] 508-555-0101", "[Ref:011] PCBench",
             "[Ref:012] 14400", "[Ref:013] Y", "[Ref:024] All about Alpha", "-----",
             "[Ref:009] Beta Board", "[Ref:010] 617-555-0199", "[Ref:013] N", "-----",
             "[Ref:009] Gamma Line", "[Ref:010] 413-555-0123", "[Ref:024] Gamma's words"})},
      {"ad#1.bbs", crlf({"@0E@First ad"})},
      {"ad#2.bbs", crlf({"@0B@Second ad", "second line"})},
      {"ad#3.bbs", crlf({"@0C@Third ad"})},
  };
  files["ANSWER05.001"] += crlf(more);
  return files;
}

// The files in directory other than the lock file that runs keep there.
long entriesBesideTheLock(const std::filesystem::path& directory) {
  long count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    count += entry.path().filename() != kLockFileName;
  return count;
}

struct InProcessResult {
  int exitStatus = -1;
  std::string screen;
  std::string lastScreenLine;
  std::string errors;
  std::string list;
};

// Each test runs in a fresh directory of its own (every test is a process of its own, so
// changing the working directory is safe).
class FileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  void writeFiles(const HostFiles& files) {
    for (const auto& [name, bytes] : files)
      dir_.write(name, bytes);
  }

  // One run in this process on the files of the directory.
  InProcessResult run(FileSystem& fileSystem) {
    RecordingConsole console;
    std::ostringstream errors;
    InProcessResult result;
    result.exitStatus = runBoardList(fileSystem, console, errors);
    result.screen = console.text;
    result.lastScreenLine = console.lastLine;
    result.errors = errors.str();
    result.list = dir_.read("boardlst.lst");
    return result;
  }

  // The list of an undisturbed run on files, made in a directory of its own.
  static std::string listOf(const HostFiles& files) {
    TempDir other;
    for (const auto& [name, bytes] : files)
      other.write(name, bytes);
    std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(other.path());
    PosixFileSystem posix;
    RecordingConsole console;
    std::ostringstream errors;
    EXPECT_EQ(runBoardList(posix, console, errors), kRunSucceeded);
    std::filesystem::current_path(here);
    return other.read("boardlst.lst");
  }

  TempDir dir_;
  PosixFileSystem posix_;

 private:
  std::filesystem::path previous_;
};

void expectCompletedRun(const InProcessResult& result) {
  EXPECT_EQ(result.lastScreenLine, "Done!");
  EXPECT_NE(result.screen.find("Adding BBS ANSI Advertisements."), std::string::npos);
}

// A read-only file system refuses the new list, whether there was an old one or not.
TEST_F(FileFaults, ListThatCannotBeCreatedIsReported) {
  const HostFiles files = operatorFiles();
  for (bool oldList : {true, false}) {
    SCOPED_TRACE(oldList ? "with an old list" : "without one");
    HostFiles setup = files;
    std::filesystem::remove("boardlst.lst");
    if (oldList)
      setup["boardlst.lst"] = crlf({"the list of yesterday"});
    writeFiles(setup);
    FaultyFileSystem faulty(posix_);
    faulty.failAllOpensForUpdate("Read-only file system");

    InProcessResult result = run(faulty);
    expectCompletedRun(result);
    EXPECT_EQ(result.exitStatus, kRunFailed);
    EXPECT_EQ(result.errors,
              "boardlst: cannot create a new boardlst.lst in its directory: Read-only file system" +
                  std::string(oldList ? "; the previous boardlst.lst was kept\n"
                                      : "; no list was published\n"));
    EXPECT_EQ(result.list, oldList ? crlf({"the list of yesterday"}) : "");
    EXPECT_EQ(std::filesystem::exists("boardlst.lst"), oldList);
  }
}

// A directory in the way of the list, run by the real deliverables.
TEST(ListIsADirectory, RunCompletesAndNamesTheList) {
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    TempDir dir;
    for (const auto& [name, bytes] : operatorFiles())
      dir.write(name, bytes);
    std::filesystem::create_directory(dir.path() / "boardlst.lst");
    ProgramResult result = runProgram(binary, dir.path());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err,
              "boardlst: boardlst.lst is a directory, not a regular file, so it was not replaced "
              "(only a regular file is); the previous boardlst.lst was kept\n");
    ASSERT_GE(result.out.size(), 6u);
    EXPECT_EQ(result.out.substr(result.out.size() - 6), "Done!\n");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "boardlst.lst"));
    EXPECT_EQ(entriesBesideTheLock(dir.path()), static_cast<long>(operatorFiles().size()) + 1)
        << "a temporary file was left behind";
  }
}

// Writes that fail part-way through the run, one at a time or every one from some write on (a
// full disk), and closes that fail: the new list is not published, the old one stays as it was,
// no temporary file is left, and the run says why.
TEST_F(FileFaults, ListFailingPartWayKeepsTheOldList) {
  HostFiles files = operatorFiles();
  writeFiles(files);
  const std::string complete = listOf(files);
  FaultyFileSystem counting(posix_);
  ASSERT_EQ(run(counting).list, complete);
  const int writes = counting.writes();
  ASSERT_GE(writes, 3) << "the list should be written in several pieces";
  const std::string old = crlf({"the list of yesterday"});

  auto expectOldListKept = [&](const InProcessResult& result, const std::string& reason) {
    expectCompletedRun(result);
    EXPECT_EQ(result.exitStatus, kRunFailed);
    EXPECT_EQ(result.errors, "boardlst: cannot write boardlst.lst: " + reason +
                                 "; the previous boardlst.lst was kept\n");
    EXPECT_EQ(result.list, old);
    EXPECT_EQ(entriesBesideTheLock("."), static_cast<long>(files.size()) + 1)
        << "a temporary file was left behind";
  };
  for (int n = 1; n <= writes; ++n) {
    for (bool diskFull : {false, true}) {
      SCOPED_TRACE("write " + std::to_string(n) + (diskFull ? " and later ones" : " alone"));
      dir_.write("boardlst.lst", old);
      FaultyFileSystem faulty(posix_);
      faulty.failWrite(n, "No space left on device", diskFull);
      expectOldListKept(run(faulty), "No space left on device");
      ASSERT_FALSE(faulty.failedWrites().empty());
    }
  }
  for (int n = 1; n <= counting.closes(); ++n) {
    SCOPED_TRACE("close " + std::to_string(n));
    dir_.write("boardlst.lst", old);
    FaultyFileSystem faulty(posix_);
    faulty.failClose(n, "Input/output error");
    expectOldListKept(run(faulty), "Input/output error");
  }
}

// An input file that exists but cannot be read, whole or from some point on, or is no regular
// file: the list would lack what it holds, so the run publishes nothing, keeps the old list and
// names the file and the reason.
TEST_F(FileFaults, UnreadableInputKeepsTheOldList) {
  const HostFiles files = operatorFiles();
  const std::size_t cut = files.at("ANSWER05.001").find("[Ref:009] Beta");
  struct Case {
    const char* name;
    std::string file;
    enum { directory, openFails, readFails } fault;
    std::size_t readable;  // bytes read before the failure
    std::string reason;
  };
  const std::string io = "Input/output error";
  const std::string aDirectory = "not a regular file but a directory";
  const Case cases[] = {
      {"configuration is a directory", "boardlst.cfg", Case::directory, 0, aDirectory},
      {"configuration fails part-way", "boardlst.cfg", Case::readFails, 20, io},
      {"answer file is a directory", "ANSWER05.001", Case::directory, 0, aDirectory},
      {"advertisement is a directory", "ad#2.bbs", Case::directory, 0, aDirectory},
      {"answer file cannot be opened", "ANSWER05.001", Case::openFails, 0, "Permission denied"},
      {"advertisement cannot be opened", "ad#2.bbs", Case::openFails, 0, "Permission denied"},
      {"answer file cannot be read", "ANSWER05.001", Case::readFails, 0, io},
      {"answer file fails part-way", "ANSWER05.001", Case::readFails, cut, io},
      {"advertisement fails part-way", "ad#2.bbs", Case::readFails, 14, io},
  };
  const std::string old = crlf({"the list of yesterday"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, bytes] : files)
      std::filesystem::remove_all(name);
    writeFiles(files);
    dir_.write("boardlst.lst", old);
    FaultyFileSystem faulty(posix_);
    if (c.fault == Case::directory) {
      std::filesystem::remove(c.file);
      std::filesystem::create_directory(c.file);
    } else if (c.fault == Case::openFails) {
      faulty.failOpensOf(c.file, "Permission denied");
    } else {
      faulty.failReadsOf(c.file, c.readable, io);
    }
    InProcessResult result = run(faulty);
    EXPECT_EQ(result.exitStatus, kRunFailed);
    EXPECT_EQ(result.errors, "boardlst: cannot read " + c.file + ": " + c.reason +
                                 "; the previous boardlst.lst was kept\n");
    EXPECT_EQ(result.list, old);
    EXPECT_EQ(entriesBesideTheLock("."), static_cast<long>(files.size()) + 1)
        << "a temporary file was left behind";
  }
}

// ad#2.bbs is missing between two that are there: it gives its pause line alone.
TEST(MissingAdvertisement, InTheMiddleGivesItsPauseLineAlone) {
  HostFiles files = operatorFiles();
  files.erase("ad#2.bbs");
  RunOutput run = runBoardlst(files);
  std::string tail = crlf({"", "@PAUSE@", "@0E@First ad", "@PAUSE@", "@PAUSE@", "@0C@Third ad",
                           "@PAUSE@", "@09@" + std::string(77, '\xCD')});
  EXPECT_NE(run.list.find(tail), std::string::npos) << escaped(run.list);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors,
            "boardlst: warning: boardlst.cfg line 10: 1 of the 3 advertisements configured are "
            "missing (first ad#2.bbs), so the list pauses on nothing there; lower the ad count or "
            "add the files\n");
  EXPECT_EQ(run.screen.substr(run.screen.size() - 6), "Done!\n");
}

}  // namespace
}  // namespace boardlst::testing
