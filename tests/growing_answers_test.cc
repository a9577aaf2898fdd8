// An answer file the host board appends to while the run reads it: the run reads it up to the
// size it had when it was opened, leaves the board still being written for the next run, and
// says so; the next run lists that board whole. The growth is made at the moment the run opens
// the file, so the test shows the same race every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "check/check_report.h"
#include "check/warned_run.h"
#include "support/host_board.h"
#include "support/recording_console.h"
#include "support/temp_dir.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

// Appends `more` to `name` right after the run opens it (once).
class AppendingFileSystem : public PosixFileSystem {
 public:
  AppendingFileSystem(std::string name, std::string more)
      : name_(std::move(name)), more_(std::move(more)) {}

  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override {
    Status status = PosixFileSystem::openForReading(name, file);
    if (status.ok() && name == name_ && !more_.empty()) {
      std::ofstream(name, std::ios::binary | std::ios::app) << more_;
      more_.clear();
    }
    return status;
  }

 private:
  std::string name_;
  std::string more_;
};

struct RunResult {
  int exitStatus = -1;
  std::string errors;
  std::string list;
};

class GrowingAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    dir_.write("boardlst.cfg", configWith());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  RunResult run(FileSystem& fileSystem, bool strict = false) {
    RecordingConsole console;
    std::ostringstream errors;
    RunResult result;
    result.exitStatus = runWithWarnings(fileSystem, console, errors, {.strict = strict});
    result.errors = errors.str();
    result.list = dir_.read("boardlst.lst");
    return result;
  }

  TempDir dir_;

 private:
  std::filesystem::path previous_;
};

const std::string kAlpha = answerFile({{"Alpha BBS"}}) + crlf({"-"});
// Beta's questionnaire, cut where the host board was writing when the run opened the file.
const std::string kBeta = crlf(answerLines({"Beta Board"}));
const std::size_t kCut = kBeta.find("[Ref:011] PC") + 12;

TEST_F(GrowingAnswers, AreReadUpToTheirSizeAtOpeningAndTheUnfinishedBoardWaits) {
  dir_.write("ANSWER05.001", kAlpha + kBeta.substr(0, kCut));
  AppendingFileSystem growing("ANSWER05.001", kBeta.substr(kCut));
  RunResult first = run(growing);
  std::string before = std::to_string(kAlpha.size() + kCut);
  std::string after = std::to_string(kAlpha.size() + kBeta.size());
  EXPECT_EQ(first.exitStatus, 0);
  EXPECT_EQ(first.errors, "boardlst: warning: ANSWER05.001: changed while it was read (from " +
                              before + " to " + after +
                              " bytes): it was read up to the size it had when the run opened "
                              "it, and its last board, still being written, was left for the "
                              "next run; run boardlst again when the host board is done with "
                              "it\n");
  std::vector<std::string> rows = bodyLines(first.list, false, false);
  ASSERT_EQ(rows.size(), 1u) << first.list;
  EXPECT_EQ(rows[0], "@03@" + rowOf("Alpha BBS", "508-555-0100", "PCBench", "14400", "YNYN"));

  // The next run finds the file whole and lists Beta.
  PosixFileSystem still;
  RunResult next = run(still);
  EXPECT_EQ(next.errors, "");
  EXPECT_EQ(bodyLines(next.list, false, false).size(), 2u) << next.list;

  // --strict keeps the list the first run would have replaced.
  dir_.write("ANSWER05.001", kAlpha + kBeta.substr(0, kCut));
  AppendingFileSystem again("ANSWER05.001", kBeta.substr(kCut));
  RunResult strict = run(again, true);
  EXPECT_EQ(strict.exitStatus, 1);
  EXPECT_EQ(strict.list, next.list);
}

// --check says the same as a finding, with the sizes.
TEST_F(GrowingAnswers, CheckFindsTheChange) {
  dir_.write("ANSWER05.001", kAlpha + kBeta.substr(0, kCut));
  AppendingFileSystem growing("ANSWER05.001", kBeta.substr(kCut));
  std::ostringstream out;
  EXPECT_EQ(runCheck(growing, out, true), kCheckFindings);
  EXPECT_EQ(out.str().rfind("warning: ANSWER05.001: changed while it was read", 0), 0u)
      << out.str();
}

}  // namespace
}  // namespace boardlst::testing
