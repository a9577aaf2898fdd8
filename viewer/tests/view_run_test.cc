// A viewer run against an in-memory system: the choice of form, pauses and failures.
#include "view_run.h"

#include <gtest/gtest.h>

#include <map>

namespace boardlst_view {
namespace {

// Stands in for the key the viewer waits on at a pause; it never blocks, always reports a key, and
// counts calls so tests can check how many pauses were taken.
class CountingKey : public PauseKey {
 public:
  bool waitForKey() override {
    ++waits;
    return true;
  }
  int waits = 0;
};

// Replaces files, standard output and the terminal with members that tests set before a run and
// inspect afterwards.
class FakeSystem : public ViewerSystem {
 public:
  Status readListFile(const std::string& path, std::string& bytes) override {
    auto file = files.find(path);
    if (file == files.end())
      return Status::failed("No such file or directory");
    bytes = file->second;
    return {};
  }
  OutputStream& standardOutput() override { return *this->out; }
  bool standardOutputIsTerminal() override { return terminal; }
  // Records the path and hands back a fresh StringOutput that nothing keeps, so with -o the view
  // lands nowhere a test reads and standard output stays empty.
  std::unique_ptr<OutputStream> createOutputFile(const std::string& path, Status&) override {
    created.push_back(path);
    return std::make_unique<StringOutput>();
  }
  // Logs each call as its form plus '+pause' when wanted; a pause key is returned only when
  // pausing was asked for, otherwise nullptr.
  PauseKey* prepareTerminal(bool ansiForm, bool wantPause) override {
    prepared += std::string(ansiForm ? "ansi" : "plain") + (wantPause ? "+pause" : "") + " ";
    return wantPause ? &key : nullptr;
  }
  void showUsage(std::string_view text) override { usage += text; }
  void showError(std::string_view text) override { errors += text; }

  std::map<std::string, std::string> files{{"boardlst.lst", "@0E@hi\r\n@PAUSE@\r\n"}};
  StringOutput standard;
  // Points at standard by default; tests swap in a BrokenOutput to make every write fail.
  OutputStream* out = &standard;
  bool terminal = false;
  CountingKey key;
  std::vector<std::string> created;
  std::string prepared, usage, errors;
};

int run(FakeSystem& system, std::vector<std::string_view> arguments) {
  return runViewer(arguments, system);
}

// Expects ANSI colour on a terminal or with --ansi and plain text otherwise, the terminal prepared
// only when the view goes to it, and exactly one wait on the default list when pausing applies.
TEST(ViewRunTest, TheFormFollowsTheOutputUnlessNamed) {
  const struct {
    bool terminal;
    std::vector<std::string_view> arguments;
    const char* output;
    const char* prepared;
    int waits;
  } cases[] = {
      {false, {}, "hi\n\n", "", 0},
      {true, {}, "\x1b[93;40mhi\x1b[0m\n\n", "ansi+pause ", 1},
      {true, {"--no-pause"}, "\x1b[93;40mhi\x1b[0m\n\n", "ansi ", 0},
      {true, {"--plain"}, "hi\n\n", "plain+pause ", 1},
      {false, {"--ansi"}, "\x1b[93;40mhi\x1b[0m\n\n", "", 0},
      {true, {"-o", "x.txt"}, "", "", 0},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    system.terminal = c.terminal;
    EXPECT_EQ(run(system, c.arguments), kExitOk);
    EXPECT_EQ(system.standard.text(), c.output);
    EXPECT_EQ(system.prepared, c.prepared);
    EXPECT_EQ(system.key.waits, c.waits);
  }
}

TEST(ViewRunTest, AWebPageOnATerminalNeitherPausesNorTouchesTheTerminal) {
  FakeSystem system;
  system.terminal = true;
  EXPECT_EQ(run(system, {"--html"}), kExitOk);
  EXPECT_EQ(system.prepared, "");
  EXPECT_TRUE(system.standard.text().starts_with("<!DOCTYPE html>\n"));
}

// The read failure must be reported before any output file is made, so created stays empty.
TEST(ViewRunTest, AListThatCannotBeReadCreatesNoOutputFile) {
  FakeSystem system;
  EXPECT_EQ(run(system, {"--html", "-o", "page.html", "missing.lst"}), kExitFailed);
  EXPECT_EQ(system.errors, "boardlst-view: cannot read 'missing.lst': No such file or directory\n");
  EXPECT_TRUE(system.created.empty());
}

class BrokenOutput : public OutputStream {
 public:
  explicit BrokenOutput(std::string reason) : reason_(std::move(reason)) {}
  Status write(std::string_view) override { return Status::failed(reason_); }

 private:
  std::string reason_;
};

// An empty failure reason stands for a closed pipe: the run still fails, but the tests expect no
// message for it.
TEST(ViewRunTest, AFailedWriteFailsTheRunAndAClosedPipeSaysNothing) {
  for (const char* form : {"--ansi", "--plain", "--html"}) {
    FakeSystem full;
    BrokenOutput noSpace("No space left on device");
    full.out = &noSpace;
    EXPECT_EQ(run(full, {form}), kExitFailed) << form;
    EXPECT_EQ(full.errors, "boardlst-view: cannot write the view: No space left on device\n")
        << form;

    FakeSystem piped;
    BrokenOutput closedPipe("");
    piped.out = &closedPipe;
    EXPECT_EQ(run(piped, {form}), kExitFailed) << form;
    EXPECT_EQ(piped.errors, "") << form;
  }
}

// The error line and the usage text both go through showError, leaving showUsage and standard
// output unused.
TEST(ViewRunTest, UsageErrorsShowTheUsageOnStandardError) {
  FakeSystem system;
  EXPECT_EQ(run(system, {"--colour"}), kExitUsage);
  EXPECT_TRUE(system.errors.starts_with("boardlst-view: unknown option '--colour'\nUsage: "));
  EXPECT_EQ(system.usage, "");
  EXPECT_EQ(system.standard.text(), "");
}

}  // namespace
}  // namespace boardlst_view
