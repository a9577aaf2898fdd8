// Publishing the list: the new list is written beside the old one and replaces it whole, so a
// run that fails at any step, is stopped or meets another run never leaves a partial, mixed or
// missing list where a good one stood; what the operator set up on the old list is kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "run/board_list_run.h"
#include "support/faulty_file_system.h"
#include "support/host_board.h"
#include "support/program_runner.h"
#include "support/recording_console.h"
#include "support/temp_dir.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOldList = crlf({"@CLS@the list of yesterday"});

// A setup whose list is long enough to be written in several pieces.
void writeSetup(const TempDir& dir) {
  std::vector<Board> boards;
  for (int n = 1; n <= 3000; ++n)
    boards.push_back({"Board " + std::to_string(n), "413-555-" + std::to_string(1000 + n)});
  dir.write("boardlst.cfg", configWith());
  dir.write("ANSWER05.001", answerFile(boards));
}

// The names in dir other than the setup's own and the list: temporary files left behind.
std::vector<std::string> strayFiles(const TempDir& dir) {
  std::vector<std::string> stray;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    if (name != "boardlst.cfg" && name != "ANSWER05.001" && name != "boardlst.lst" &&
        name != kLockFileName)
      stray.push_back(name);
  }
  return stray;
}

struct InProcessRun {
  int exitStatus = -1;
  std::string screen;
  std::string errors;
};

// One run in this process with dir as the working directory.
InProcessRun runIn(const TempDir& dir, FileSystem& fileSystem, const RunOptions& options = {}) {
  fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  RecordingConsole console;
  std::ostringstream errors;
  InProcessRun run;
  run.exitStatus = runBoardList(fileSystem, console, errors, options);
  fs::current_path(previous);
  run.screen = console.text;
  run.errors = errors.str();
  return run;
}

// The list an undisturbed run writes on the setup.
std::string completeList() {
  TempDir dir;
  writeSetup(dir);
  PosixFileSystem posix;
  EXPECT_EQ(runIn(dir, posix).exitStatus, kRunSucceeded);
  return dir.read("boardlst.lst");
}

// Every step of publishing failing in turn, with an old list and without one.
TEST(Publishing, AFailingStepKeepsTheOldListAndLeavesNoTemporaryFile) {
  using Step = FaultyFileSystem::Step;
  const Status io = Status::failure(Status::Code::failed, "Input/output error");
  struct Case {
    const char* name;
    Step step;
    std::string message;  // before what became of the old list
    bool knowsOldList = true;
  };
  const Case cases[] = {
      {"looking at the old list", Step::inspect, "cannot look at boardlst.lst: Input/output error",
       false},
      {"creating the temporary file", Step::createTemporary,
       "cannot create a new boardlst.lst in its directory: Input/output error"},
      {"flushing it to the disk", Step::sync, "cannot write boardlst.lst: Input/output error"},
      {"giving it the old permissions", Step::copyPermissions,
       "cannot give the new boardlst.lst the permissions of the old one: Input/output error"},
      {"renaming it over the list", Step::replace,
       "cannot replace boardlst.lst: Input/output error"},
  };
  for (const Case& c : cases) {
    for (bool oldList : {true, false}) {
      if (c.step == Step::copyPermissions && !oldList)
        continue;  // a new list has no permissions to take over
      SCOPED_TRACE(std::string(c.name) + (oldList ? ", with an old list" : ", without one"));
      TempDir dir;
      writeSetup(dir);
      if (oldList)
        dir.write("boardlst.lst", kOldList);
      PosixFileSystem posix;
      FaultyFileSystem faulty(posix);
      faulty.failStep(c.step, io);
      InProcessRun run = runIn(dir, faulty);
      EXPECT_EQ(run.exitStatus, kRunFailed);
      std::string kept = !c.knowsOldList ? "; boardlst.lst was left as it was\n"
                         : oldList       ? "; the previous boardlst.lst was kept\n"
                                         : "; no list was published\n";
      EXPECT_EQ(run.errors, "boardlst: " + c.message + kept);
      EXPECT_EQ(run.screen.substr(run.screen.size() - 6), "Done!\n") << "the run goes to its end";
      EXPECT_EQ(dir.exists("boardlst.lst"), oldList);
      EXPECT_EQ(dir.read("boardlst.lst"), oldList ? kOldList : "");
      EXPECT_EQ(strayFiles(dir), std::vector<std::string>{});
    }
  }
}

// A second run waits for the one that holds the directory, and gives up after the wait.
TEST(Publishing, ARunWaitsForAnotherInTheSameDirectory) {
  TempDir dir;
  writeSetup(dir);
  dir.write("boardlst.lst", kOldList);
  int held = ::open((dir.path() / kLockFileName).c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  PosixFileSystem posix;
  InProcessRun gaveUp = runIn(dir, posix, RunOptions{.lockWaitMilliseconds = 2000});
  EXPECT_EQ(gaveUp.exitStatus, kRunFailed);
  EXPECT_EQ(gaveUp.errors,
            "boardlst: waiting for another boardlst run in this directory to finish\n"
            "boardlst: another boardlst run in this directory did not finish within 2 seconds; "
            "the previous boardlst.lst was kept\n");
  EXPECT_EQ(gaveUp.screen, "") << "nothing is shown before the run has the directory";
  EXPECT_EQ(dir.read("boardlst.lst"), kOldList);

  std::thread release([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::close(held);
  });
  InProcessRun waited = runIn(dir, posix, RunOptions{.lockWaitMilliseconds = 10000});
  release.join();
  EXPECT_EQ(waited.exitStatus, kRunSucceeded);
  EXPECT_EQ(waited.errors,
            "boardlst: waiting for another boardlst run in this directory to finish\n");
  EXPECT_EQ(dir.read("boardlst.lst"), completeList());
}

// Temporary files of killed runs go at the next run; one whose run still goes on stays.
TEST(Publishing, TemporaryFilesOfKilledRunsAreRemoved) {
  TempDir dir;
  writeSetup(dir);
  const std::string dead = ".boardlst.lst.999999999.0badf00d.tmp";
  const std::string living = ".boardlst.lst." + std::to_string(::getpid()) + ".00c0ffee.tmp";
  const std::string unrelated = ".boardlst.lst.notes";
  for (const std::string& name : {dead, living, unrelated})
    dir.write(name, "half a list");
  PosixFileSystem posix;
  ASSERT_EQ(runIn(dir, posix).exitStatus, kRunSucceeded);
  EXPECT_FALSE(dir.exists(dead));
  EXPECT_TRUE(dir.exists(living));
  EXPECT_TRUE(dir.exists(unrelated));
}

// What the operator set up on the old list stays: its permission bits, and a symbolic link
// (the file it leads to gets the new list). A new list gets the usual permissions.
TEST(Publishing, KeepsPermissionsAndSymbolicLinks) {
  const std::string complete = completeList();
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    TempDir dir;
    writeSetup(dir);
    dir.write("boardlst.lst", kOldList);
    fs::permissions(dir.path() / "boardlst.lst", fs::perms(0640));
    ProgramResult kept = runProgram(binary, dir.path());
    EXPECT_EQ(kept.exitStatus, 0) << kept.err;
    EXPECT_EQ(dir.read("boardlst.lst"), complete);
    // Windows has no permission bits (what it keeps, the attributes, Wine does not show here).
    if (!windowsUnderTest()) {
      EXPECT_EQ(fs::status(dir.path() / "boardlst.lst").permissions(), fs::perms(0640));
    }
    EXPECT_EQ(strayFiles(dir), std::vector<std::string>{});
    if (windowsUnderTest())
      continue;  // and Wine shows its programs a Unix symbolic link as the file it leads to

    fs::remove(dir.path() / "boardlst.lst");
    mode_t mask = ::umask(0);
    ::umask(mask);
    ProgramResult fresh = runProgram(binary, dir.path());
    EXPECT_EQ(fresh.exitStatus, 0) << fresh.err;
    EXPECT_EQ(fs::status(dir.path() / "boardlst.lst").permissions(), fs::perms(0666 & ~mask));

    fs::remove(dir.path() / "boardlst.lst");
    fs::create_directory(dir.path() / "published");
    dir.write("published/list.lst", kOldList);
    fs::create_symlink("published/list.lst", dir.path() / "boardlst.lst");
    ProgramResult linked = runProgram(binary, dir.path());
    EXPECT_EQ(linked.exitStatus, 0) << linked.err;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "boardlst.lst"));
    EXPECT_EQ(dir.read("published/list.lst"), complete);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "published"), {}), 1);
  }
}

// A list the operator made read-only is not replaced, also by root. A directory that takes no
// new files but holds a writable list keeps the old list and says how to mend the directory;
// with --in-place the list is written in place, with a warning.
TEST(Publishing, ReadOnlyListAndReadOnlyDirectory) {
  const std::string complete = completeList();
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    TempDir dir;
    writeSetup(dir);
    dir.write("boardlst.lst", kOldList);
    fs::permissions(dir.path() / "boardlst.lst", fs::perms(0444));
    ProgramResult protectedList = runProgram(binary, dir.path());
    EXPECT_EQ(protectedList.exitStatus, 1);
    EXPECT_EQ(protectedList.err,
              "boardlst: boardlst.lst is read-only, so it was not replaced (make it writable to "
              "let it be); the previous boardlst.lst was kept\n");
    EXPECT_EQ(dir.read("boardlst.lst"), kOldList);
    EXPECT_EQ(strayFiles(dir), std::vector<std::string>{});

    fs::permissions(dir.path() / "boardlst.lst", fs::perms(0666));
    fs::permissions(dir.path(), fs::perms(0555));
    ProgramResult refused, inPlace;
    bool ran = runUnprivileged(binary, dir.path(), refused);
    const std::string keptList = dir.read("boardlst.lst");
    ran = ran && runUnprivileged(binary, dir.path(), inPlace, {"--in-place"});
    fs::permissions(dir.path(), fs::perms(0755));
    if (!ran)
      GTEST_SKIP() << "no unprivileged run is possible here (root without setpriv, or Wine)";
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.err,
              "boardlst: cannot create a new boardlst.lst beside the old one (Permission denied): "
              "let the run's user add files to its directory (or run with --in-place to write it "
              "where it is); the previous boardlst.lst was kept\n");
    EXPECT_EQ(keptList, kOldList);
    EXPECT_EQ(inPlace.exitStatus, 0);
    EXPECT_EQ(inPlace.err,
              "boardlst: warning: cannot create a new boardlst.lst beside the old one (Permission "
              "denied), so it is written in place: callers may see it unfinished while the run "
              "writes it, and a failed run leaves it incomplete\n");
    EXPECT_EQ(dir.read("boardlst.lst"), complete);
  }
}

// The long loops (kills at random moments, pairs of runs at once, a reader polling the list)
// are in a script; the suite runs a short version of it.
TEST(Publishing, KillsAndSimultaneousRunsNeverPublishAPartialList) {
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    ProgramResult result = runProgram("bash", fs::current_path(),
                                      {std::string(BOARDLST_SOURCE_DIR) + "/scripts/publish-stress",
                                       "--kills", "12", "--pairs", "4", "--binary", binary});
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
  }
}

}  // namespace
}  // namespace boardlst::testing
