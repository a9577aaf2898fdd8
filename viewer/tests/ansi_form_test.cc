// The terminal form: colour numbers, resets and pauses.
#include "ansi_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "plain_form.h"

namespace boardlst_view {
namespace {

// Renders list in the ANSI form into memory with no pause key and checks that it ends as kDone.
// The Status is not checked.
std::string ansiOf(std::string_view list, PauseKey* key = nullptr) {
  StringOutput out;
  Status status;
  EXPECT_EQ(writeAnsiForm(buildScreenModel(list), out, key, status), FormEnd::kDone);
  return out.text();
}

// The PC's colour numbers are not ANSI's, and the first digit is the background.
TEST(AnsiFormTest, ColourCodesBecomeTheRightSgrColours) {
  // In each code, the high hex digit is the background and the low one the foreground. Codes 8 to
  // 15 become the bright SGR ranges: 90 to 97 for the foreground and 100 to 107 for the
  // background. For example, "@9C@" gives background 9 as 104 and foreground C (12) as 91.
  const struct {
    const char* code;
    const char* sgr;
    const char* what;
  } cases[] = {
      {"@07@", "37;40", "light grey on black, the start colour"},
      {"@00@", "30;40", "black on black"},
      {"@01@", "34;40", "PC 1 is blue, ANSI 4"},
      {"@02@", "32;40", "green is 2 in both"},
      {"@03@", "36;40", "PC 3 is cyan, ANSI 6"},
      {"@04@", "31;40", "PC 4 is red, ANSI 1"},
      {"@05@", "35;40", "magenta is 5 in both"},
      {"@06@", "33;40", "PC 6 is brown, ANSI 3"},
      {"@08@", "90;40", "dark grey is bright black"},
      {"@09@", "94;40", "light blue"},
      {"@0A@", "92;40", "light green"},
      {"@0B@", "96;40", "light cyan"},
      {"@0C@", "91;40", "light red"},
      {"@0D@", "95;40", "light magenta"},
      {"@0E@", "93;40", "yellow"},
      {"@0F@", "97;40", "white"},
      {"@0e@", "93;40", "lower-case digit"},
      {"@10@", "30;44", "blue background"},
      {"@40@", "30;41", "red background"},
      {"@60@", "30;43", "brown background"},
      {"@1E@", "93;44", "yellow on blue"},
      {"@4F@", "97;41", "white on red"},
      {"@9C@", "91;104", "background 9 is shown bright blue"},
      {"@F0@", "30;107", "black on white"},
      {"@E1@", "34;103", "blue on yellow"},
  };
  for (const auto& c : cases) {
    // Each case must give its colour, then "x", then the reset and the line end that a last line
    // without one gets.
    EXPECT_EQ(ansiOf(std::string(c.code) + "x"), std::string("\x1b[") + c.sgr + "mx\x1b[0m\n")
        << c.code << ": " << c.what;
  }
}

TEST(AnsiFormTest, EveryColouredLineEndsWithAResetAndTheNextSetsItsColourAgain) {
  // The empty line gets no sequence at all, and the following line sends yellow again even though
  // no code changed it.
  EXPECT_EQ(ansiOf("@0E@Title\r\n\r\nstill yellow@07@ grey\r\n"),
            "\x1b[93;40mTitle\x1b[0m\n"
            "\n"
            "\x1b[93;40mstill yellow\x1b[37;40m grey\x1b[0m\n");
}

TEST(AnsiFormTest, ALastLineWithoutLineEndIsEndedAndReset) {
  EXPECT_EQ(ansiOf("@0C@end"), "\x1b[91;40mend\x1b[0m\n");
}

TEST(AnsiFormTest, ClearScreenHomesTheCursorInTheTerminalsOwnColours) {
  // The reset comes before the clear so that the cleared screen takes the terminal's own colours;
  // light red is sent again before "b".
  EXPECT_EQ(ansiOf("@0C@a@CLS@b"), "\x1b[91;40ma\x1b[0m\x1b[H\x1b[2J\x1b[91;40mb\x1b[0m\n");
}

// Records what was on the screen each time the reader was asked for a key.
class RecordingKey : public PauseKey {
 public:
  // Keeps a reference to out, which must outlive the key. A pause beyond the number of answers
  // throws std::out_of_range from at(), failing the test.
  RecordingKey(const StringOutput& out, std::vector<bool> answers)
      : out_(out), answers_(std::move(answers)) {}
  bool waitForKey() override {
    // Takes a snapshot of everything written before this pause is answered.
    screens.push_back(out_.text());
    const bool goOn = answers_.at(screens.size() - 1);
    return goOn;
  }
  std::vector<std::string> screens;

 private:
  const StringOutput& out_;
  std::vector<bool> answers_;
};

TEST(AnsiFormTest, APauseWaitsWithEverythingBeforeItShownAndReset) {
  StringOutput out;
  RecordingKey key(out, {true, true});
  Status status;
  ASSERT_EQ(writeAnsiForm(buildScreenModel("@0B@one\r\n@PAUSE@\r\ntwo@PAUSE@three\r\n"), out, &key,
                          status),
            FormEnd::kDone);
  ASSERT_EQ(key.screens.size(), 2u);
  EXPECT_EQ(key.screens[0], "\x1b[96;40mone\x1b[0m\n");
  // The second pause comes in the middle of a line: "two" is reset without a line end, and "three"
  // then resumes on the same line with its colour set again.
  EXPECT_EQ(key.screens[1], "\x1b[96;40mone\x1b[0m\n\n\x1b[96;40mtwo\x1b[0m");
  EXPECT_EQ(out.text(), "\x1b[96;40mone\x1b[0m\n\n\x1b[96;40mtwo\x1b[0m\x1b[96;40mthree\x1b[0m\n");
}

TEST(AnsiFormTest, StoppingAtAPauseShowsNothingMore) {
  StringOutput out;
  RecordingKey key(out, {false});
  Status status;
  // A false answer ends the form as kStopped; "two", after the pause, is never written.
  EXPECT_EQ(writeAnsiForm(buildScreenModel("one\r\n@PAUSE@two\r\n"), out, &key, status),
            FormEnd::kStopped);
  EXPECT_EQ(out.text(), "\x1b[37;40mone\x1b[0m\n");
}

TEST(PlainFormTest, PausesWaitOnlyWithAKeyAndLeaveNoTrace) {
  StringOutput out;
  RecordingKey key(out, {true});
  Status status;
  const ScreenModel document = buildScreenModel("@CLS@@0E@one\r\n@PAUSE@two");
  ASSERT_EQ(writePlainForm(document, out, &key, status), FormEnd::kDone);
  EXPECT_EQ(key.screens, std::vector<std::string>{"one\n"});
  // In the plain form, @CLS@ and the colour code leave nothing, and the key saw only "one\n".
  EXPECT_EQ(out.text(), "one\ntwo\n");
}

// Fails every write from the nth on.
class FailingOutput : public OutputStream {
 public:
  explicit FailingOutput(int failFrom) : failFrom_(failFrom) {}
  Status write(std::string_view) override {
    // The counter goes up before the comparison, so failFrom 1 fails the very first write, and 3
    // lets two writes succeed first.
    return ++writes_ >= failFrom_ ? Status::failed("No space left on device") : Status{};
  }

 private:
  int failFrom_;
  int writes_ = 0;
};

TEST(AnsiFormTest, AFailedWriteEndsTheFormWithItsReason) {
  // Long enough to be written in several pieces.
  std::string list;
  // 3000 lines of about 70 bytes make the form write more than once, so failFrom 2 and 3 fail
  // after earlier writes have succeeded.
  for (int line = 0; line < 3000; ++line)
    list += "@0E@a line of the list, long enough to fill the output's buffer soon\r\n";
  const ScreenModel model = buildScreenModel(list);
  for (int failFrom : {1, 2, 3}) {
    FailingOutput out(failFrom);
    Status status;
    EXPECT_EQ(writeAnsiForm(model, out, nullptr, status), FormEnd::kWriteFailed)
        << "failing from write " << failFrom;
    EXPECT_EQ(status.reason, "No space left on device");
    FailingOutput plainOut(failFrom);
    // The same status is reused here; for the plain form only the FormEnd is checked.
    EXPECT_EQ(writePlainForm(model, plainOut, nullptr, status), FormEnd::kWriteFailed)
        << "failing from write " << failFrom;
  }
}

}  // namespace
}  // namespace boardlst_view
