// The machine as an attacker or a failing machine would use it: another user swapping files in
// the list's directory, devices and FIFOs where files are expected, a lock another user would
// hold, signals for writes that cannot go on. Each attack is made for real on the deliverables;
// the run must end with the old list intact or the new one complete, say what happened, and
// change no file but the list and its temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/file_system.h"
#include "run/board_list_run.h"
#include "support/host_board.h"
#include "support/program_runner.h"
#include "support/recording_console.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::string kOldList = crlf({"@CLS@the list of yesterday"});

void writeFile(const fs::path& directory, const std::string& name, const std::string& bytes) {
  std::ofstream(directory / name, std::ios::binary) << bytes;
}

// A setup whose run takes a moment: long enough for another process to try things during it.
void writeSetup(const fs::path& directory, int boards = 3000) {
  std::vector<Board> list;
  for (int n = 1; n <= boards; ++n)
    list.push_back({"Board " + std::to_string(n), "413-555-" + std::to_string(1000 + n)});
  writeFile(directory, "boardlst.cfg", configWith());
  writeFile(directory, "ANSWER05.001", answerFile(list));
}

struct Ownership {
  uid_t owner;
  mode_t mode;
};

Ownership ownershipOf(const fs::path& name) {
  struct stat info;
  EXPECT_EQ(::lstat(name.c_str(), &info), 0) << name;
  return {info.st_uid, info.st_mode};
}

bool operator==(const Ownership& a, const Ownership& b) {
  return a.owner == b.owner && a.mode == b.mode;
}

// Makes the attack of another user (nobody) once on each deliverable, which root runs; skipped
// where the test is not root (`why` says what root is needed for) or users are not POSIX's.
template <typename Attack>
void asRootAgainstNobody(const char* why, Attack attack) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, " << why;
  if (windowsUnderTest())
    GTEST_SKIP() << "users and permission bits are POSIX's";
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    attack(binary);
  }
}

// In a child process as nobody, for as long as the run takes: every temporary file of the list
// that appears is replaced by a symbolic link to victim. Gives the child's process id.
pid_t swapTemporariesForLinks(const fs::path& directory, const fs::path& victim) {
  pid_t child = ::fork();
  if (child != 0)
    return child;
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
    ::_exit(2);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(directory, ignored)) {
      std::string name = entry.path().filename().string();
      if (name.starts_with(".boardlst.lst.") && name.ends_with(".tmp")) {
        ::unlink(entry.path().c_str());
        ::symlink(victim.c_str(), entry.path().c_str());
      }
    }
  }
  ::_exit(0);
}

// The attack of a local user on a run by root: the temporary file swapped for a symbolic link
// to a file of root's while the run writes it. With the sticky bit nobody cannot touch root's
// temporary file; without it the run refuses the directory before it writes anything.
TEST(Hardening, AnotherUserCannotTakeOverAFileByTheTemporaryFile) {
  asRootAgainstNobody("to run the program as root and the attacker as nobody", [](auto& binary) {
    for (bool sticky : {true, false}) {
      SCOPED_TRACE(sticky ? "sticky directory" : "no sticky bit");
      TempDir dir;
      TempDir vault;
      vault.write("secret", "root's own\n");
      fs::permissions(vault.path() / "secret", fs::perms(0600));
      fs::permissions(vault.path(), fs::perms(0755));
      const Ownership before = ownershipOf(vault.path() / "secret");
      fs::permissions(dir.path(), fs::perms(sticky ? 01777 : 0777));
      writeSetup(dir.path(), 20000);
      dir.write("boardlst.lst", kOldList);

      pid_t attacker = swapTemporariesForLinks(dir.path(), vault.path() / "secret");
      ProgramResult run = runProgram(binary, dir.path());
      ::kill(attacker, SIGKILL);
      ::waitpid(attacker, nullptr, 0);

      EXPECT_EQ(ownershipOf(vault.path() / "secret"), before) << "the victim was given away";
      EXPECT_EQ(vault.read("secret"), "root's own\n");
      if (sticky) {
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(dir.read("boardlst.lst"), kOldList);
        EXPECT_FALSE(fs::is_symlink(dir.path() / "boardlst.lst"));
      } else {
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find("can be changed by every user and has no sticky bit"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(dir.read("boardlst.lst"), kOldList);
      }
    }
  });
}

// A boardlst.lst that another user planted in a sticky directory everyone may write to, as a
// symbolic link to a file of root's, is not followed; one the runner made is.
TEST(Hardening, APlantedListLinkIsNotFollowed) {
  asRootAgainstNobody("to give the link to another user", [](auto& binary) {
    TempDir dir;
    TempDir vault;
    vault.write("target", "root's own\n");
    fs::permissions(dir.path(), fs::perms(01777));
    writeSetup(dir.path(), 10);
    fs::create_symlink(vault.path() / "target", dir.path() / "boardlst.lst");
    ASSERT_EQ(::lchown((dir.path() / "boardlst.lst").c_str(), kNobody, kNobody), 0);
    ProgramResult planted = runProgram(binary, dir.path());
    EXPECT_EQ(planted.exitStatus, 1);
    EXPECT_EQ(planted.err,
              "boardlst: boardlst.lst was not replaced: boardlst.lst is a symbolic link made by "
              "another user in a directory every user can change; it is not followed; "
              "boardlst.lst was left as it was\n");
    EXPECT_EQ(vault.read("target"), "root's own\n");

    ASSERT_EQ(::lchown((dir.path() / "boardlst.lst").c_str(), 0, 0), 0);
    ProgramResult own = runProgram(binary, dir.path());
    EXPECT_EQ(own.exitStatus, 0) << own.err;
    EXPECT_NE(vault.read("target"), "root's own\n");
  });
}

// Anything but a regular file where the list or an export goes is refused and left as it was,
// except a device or standard output named by -o, which is written to as a stream.
TEST(Hardening, OnlyRegularFilesAreReplaced) {
  if (windowsUnderTest())
    GTEST_SKIP() << "FIFOs and devices are POSIX's";
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    TempDir dir;
    writeSetup(dir.path(), 10);
    ASSERT_EQ(::mkfifo((dir.path() / "boardlst.lst").c_str(), 0644), 0);
    ProgramResult fifo = runProgram(binary, dir.path());
    EXPECT_EQ(fifo.exitStatus, 1);
    EXPECT_EQ(fifo.err,
              "boardlst: boardlst.lst is a FIFO, not a regular file, so it was not replaced (only "
              "a regular file is); the previous boardlst.lst was kept\n");
    EXPECT_EQ(fs::status(dir.path() / "boardlst.lst").type(), fs::file_type::fifo);

    fs::remove(dir.path() / "boardlst.lst");
    fs::create_symlink("/dev/null", dir.path() / "boardlst.lst");
    ProgramResult device = runProgram(binary, dir.path());
    EXPECT_EQ(device.exitStatus, 1);
    EXPECT_NE(device.err.find("is a character device, not a regular file"), std::string::npos)
        << device.err;
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);

    ProgramResult toNull = runProgram(binary, dir.path(), {"--export", "json", "-o", "/dev/null"});
    EXPECT_EQ(toNull.exitStatus, 0) << toNull.err;
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);

    ProgramResult direct = runProgram(binary, dir.path(), {"--export", "csv"});
    ProgramResult dash = runProgram(binary, dir.path(), {"--export", "csv", "-o", "-"});
    ProgramResult piped =
        runProgram("bash", dir.path(), {"-c", binary + " --export csv -o /dev/stdout | cat"});
    EXPECT_EQ(dash.out, direct.out);
    EXPECT_EQ(piped.out, direct.out) << piped.err;
    EXPECT_EQ(piped.exitStatus, 0);
  }
}

// Input files that are no regular files are refused unread, without waiting: a FIFO would
// block the opening, /dev/zero would never end.
TEST(Hardening, OddInputFilesAreRefusedWithoutBlocking) {
  if (windowsUnderTest())
    GTEST_SKIP() << "FIFOs and devices are POSIX's";
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    TempDir dir;
    writeSetup(dir.path(), 10);
    dir.write("boardlst.lst", kOldList);
    fs::remove(dir.path() / "ANSWER05.001");
    ASSERT_EQ(::mkfifo((dir.path() / "ANSWER05.001").c_str(), 0644), 0);
    ProgramResult fifo = runProgram(binary, dir.path(), {}, {"timeout", "20"});
    EXPECT_EQ(fifo.exitStatus, 1);
    // The error, then the check's finding as a warning.
    EXPECT_EQ(fifo.err,
              "boardlst: cannot read ANSWER05.001: not a regular file but a FIFO; the previous "
              "boardlst.lst was kept\nboardlst: warning: ANSWER05.001: cannot be read (not a "
              "regular file but a FIFO), so no list is published (node 1's boards would be "
              "missing); let the run read it\n");
    fs::remove(dir.path() / "ANSWER05.001");
    fs::create_symlink("/dev/zero", dir.path() / "ANSWER05.001");
    ProgramResult zero = runProgram(binary, dir.path(), {}, {"timeout", "20"});
    EXPECT_EQ(zero.exitStatus, 1);
    EXPECT_EQ(zero.err.rfind("boardlst: cannot read ANSWER05.001: not a regular file but a "
                             "character device; the previous boardlst.lst was kept\n",
                             0),
              0u)
        << zero.err;
    EXPECT_EQ(dir.read("boardlst.lst"), kOldList);

    // A name from the configuration reaches the operator's terminal with its control bytes shown,
    // not obeyed.
    const std::string trick = "answer\x1b[2J\x07.001";
    dir.write("boardlst.cfg", configWith({{2, trick}}));
    fs::create_directory(dir.path() / trick);
    ProgramResult escaped = runProgram(binary, dir.path());
    EXPECT_EQ(escaped.exitStatus, 1);
    EXPECT_EQ(escaped.err.substr(0, escaped.err.find('\n') + 1),
              "boardlst: cannot read answer\\x1b[2J\\x07.001: not a regular file but a "
              "directory; the previous boardlst.lst was kept\n");
  }
}

// A file name from the configuration that names nothing reaches the run's warnings and every line
// of the check's report with its control bytes shown, never obeyed.
TEST(Hardening, NamesFromTheConfigurationNeverReachTheTerminalRaw) {
  const std::string trick = "answer\x1b]0;pwned\x07\x1b[2J.001";
  HostFiles setup = {{"boardlst.cfg", configWith({{2, trick}, {10, "1"}})}};
  auto hasControlBytes = [](const std::string& text) {
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && c != '\n' && c != '\r') || byte == 0x7f)
        return true;
    }
    return false;
  };
  RunOutput run = runBoardlst(setup, {});
  EXPECT_NE(run.errors.find("answer\\x1b]0;pwned\\x07\\x1b[2J.001"), std::string::npos)
      << run.errors;
  EXPECT_FALSE(hasControlBytes(run.errors)) << run.errors;
  RunOutput check = runBoardlst(setup, {"--check"});
  EXPECT_NE(check.screen.find("pwned"), std::string::npos) << check.screen;
  EXPECT_FALSE(hasControlBytes(check.screen)) << check.screen;
}

// The lock is a file only the runner may open: another user cannot hold it, and one planted by
// another user is refused instead of trusted.
TEST(Hardening, AnotherUserCannotHoldTheLock) {
  asRootAgainstNobody("to act as another user", [](auto& binary) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    writeSetup(dir.path(), 10);
    ASSERT_EQ(runProgram(binary, dir.path()).exitStatus, 0);
    const fs::path lock = dir.path() / std::string(kLockFileName);
    EXPECT_EQ(ownershipOf(lock).mode & 07777, 0600u);

    // nobody may read the directory, and tries to lock both it and the lock file.
    pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(2);
      int directory = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
      ::flock(directory, LOCK_EX);
      bool lockFileOpened = ::open(lock.c_str(), O_RDONLY) >= 0;
      ::sleep(30);
      ::_exit(lockFileOpened ? 3 : 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ProgramResult run = runProgram(binary, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    fs::remove(lock);
    writeFile(dir.path(), std::string(kLockFileName), "");
    ASSERT_EQ(::chown(lock.c_str(), kNobody, kNobody), 0);
    dir.write("boardlst.lst", kOldList);
    ProgramResult planted = runProgram(binary, dir.path());
    EXPECT_EQ(planted.exitStatus, 0) << "a lock it cannot trust is reported, and the run goes on";
    EXPECT_NE(planted.err.find("belongs to another user"), std::string::npos) << planted.err;
  });
}

// Writes that cannot go on (a reader gone from a pipe, a report to a full disk, a file-size
// limit) end with a message and status 1, never silently or with 0.
TEST(Hardening, FailedWritesAreReported) {
  if (windowsUnderTest())
    GTEST_SKIP() << "SIGPIPE and /dev/full are POSIX's";
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    TempDir dir;
    writeSetup(dir.path(), 5000);
    ProgramResult piped = runProgram(
        "bash", dir.path(),
        {"-c", binary + " --export json | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}"});
    EXPECT_EQ(piped.exitStatus, 1);
    EXPECT_EQ(piped.err,
              "boardlst: cannot write the export to standard output; the export on standard "
              "output is incomplete\n");
    ProgramResult full = runProgram("bash", dir.path(), {"-c", binary + " --check >/dev/full"});
    EXPECT_EQ(full.exitStatus, 1);
    EXPECT_EQ(full.err, "boardlst: cannot write the report to standard output\n");
    if (!onPath("prlimit"))
      continue;
    dir.write("boardlst.lst", kOldList);
    ProgramResult limited = runProgram(binary, dir.path(), {}, {"prlimit", "--fsize=5000"});
    EXPECT_EQ(limited.exitStatus, 1);
    EXPECT_EQ(limited.err,
              "boardlst: cannot write boardlst.lst: File too large; the previous boardlst.lst "
              "was kept\n");
    EXPECT_EQ(dir.read("boardlst.lst"), kOldList);
  }
}

// Every kind of file in the place of every file a run reads or replaces, alone and mixed: the
// long version is a script; the suite runs a short one on each deliverable.
TEST(Hardening, EveryKindOfFileInEveryPlaceEndsSafely) {
  if (windowsUnderTest())
    GTEST_SKIP() << "FIFOs, sockets and devices are POSIX's";
  for (const std::string& binary : deliverables()) {
    SCOPED_TRACE(binary);
    ProgramResult result =
        runProgram("bash", fs::current_path(),
                   {std::string(BOARDLST_SOURCE_DIR) + "/scripts/file-type-stress", "--rounds",
                    "20", "--binary", binary});
    EXPECT_EQ(result.exitStatus, 0) << result.out << result.err;
  }
}

// Counts how often a run asks the system for a directory's entries.
class CountingFileSystem : public PosixFileSystem {
 public:
  Status listCaseVariants(const std::string& name, std::vector<std::string>& variants) override {
    ++nameLookups;
    return PosixFileSystem::listCaseVariants(name, variants);
  }
  Status listDirectory(const std::string& directoryPart, std::vector<std::string>& names) override {
    ++listings;
    return PosixFileSystem::listDirectory(directoryPart, names);
  }
  int nameLookups = 0;
  int listings = 0;
};

// 999 nodes without answer files and 300 missing advertisements, beside many other files: the
// folder is listed once, not once for every missing name, and the other-cased files are still
// found.
TEST(Hardening, MissingNamesAreLookedUpInOneListingOfTheFolder) {
  TempDir dir;
  writeFile(dir.path(), "ANSWER05.001",
            answerFile({{"Alpha BBS", "508-555-0101"}, {"Beta Board", "617-555-0199"}}));
  writeFile(dir.path(), "ANSWER05.500", answerFile({{"Gamma Line", "413-555-0123"}}));
  writeFile(dir.path(), "AD#7.BBS", crlf({"@0E@Seventh ad"}));
  for (int n = 0; n < 2000; ++n)
    writeFile(dir.path(), "other" + std::to_string(n) + ".txt", "");
  writeFile(dir.path(), "boardlst.cfg",
            configWith({{2, "answer05.001"}, {10, "300"}, {15, "999"}}));

  fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  CountingFileSystem files;
  RecordingConsole console;
  std::ostringstream errors;
  int status = runBoardList(files, console, errors, {});
  fs::current_path(previous);
  EXPECT_EQ(status, kRunSucceeded) << errors.str();
  EXPECT_EQ(files.listings, 1);
  EXPECT_LE(files.nameLookups, 1) << "only the list's own name is looked up by itself";
  std::string list = dir.read("boardlst.lst");
  for (const char* found : {"Alpha BBS", "Gamma Line", "Seventh ad"})
    EXPECT_NE(list.find(found), std::string::npos) << found;
}

}  // namespace
}  // namespace boardlst::testing
