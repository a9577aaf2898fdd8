// Appending lines to a real file: creating it, continuing over a trailing Ctrl-Z, the blanks
// rule, long and large writes, and the failure the appender keeps for the end of the run.
#include "base/text_appender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

class TextAppenderTest : public ::testing::Test {
 protected:
  std::string pathOf(const std::string& name) const { return (dir_.path() / name).string(); }

  TempDir dir_;
  PosixFileSystem fileSystem_;
};

// 200 bytes of digits with Ctrl-Z at the given 1-based byte positions.
std::string twoHundredBytes(std::initializer_list<std::size_t> ctrlZAt) {
  std::string file;
  for (std::size_t i = 0; i < 200; ++i)
    file += static_cast<char>('0' + i % 10);
  for (std::size_t at : ctrlZAt)
    file[at - 1] = '\x1A';
  return file;
}

TEST_F(TextAppenderTest, CreatesAMissingFile) {
  TextAppender list(pathOf("new.lst"));
  list.open(fileSystem_);
  EXPECT_TRUE(list.isOpen());
  list.writeLine("X");
  list.close();
  EXPECT_EQ(dir_.read("new.lst"), "X\r\n");
  EXPECT_EQ(list.failure(), "");
}

TEST_F(TextAppenderTest, AnEmptyFileIsWrittenFromItsStart) {
  dir_.write("empty.lst", "");
  TextAppender list(pathOf("empty.lst"));
  list.open(fileSystem_);
  list.writeLine("X");
  list.close();
  EXPECT_EQ(dir_.read("empty.lst"), "X\r\n");
}

struct CtrlZCase {
  const char* name;
  std::string before;
  std::size_t writeAt;  // 0-based offset where "ABC" must land
};

void PrintTo(const CtrlZCase& test, std::ostream* out) {
  *out << test.name;
}

class CtrlZSearch : public TextAppenderTest, public ::testing::WithParamInterface<CtrlZCase> {};

TEST_P(CtrlZSearch, WritesOverTheFirstCtrlZOfTheLast128Bytes) {
  const CtrlZCase& test = GetParam();
  dir_.write("old.lst", test.before);
  TextAppender list(pathOf("old.lst"));
  list.open(fileSystem_);
  list.writeText("ABC");
  list.close();

  // The write lands at its place and nothing behind it is cut off.
  std::string expected = test.before;
  if (expected.size() < test.writeAt + 3)
    expected.resize(test.writeAt + 3);
  expected.replace(test.writeAt, 3, "ABC");
  std::string actual = dir_.read("old.lst");
  EXPECT_EQ(actual, expected) << "expected " << escaped(expected) << "\nactual   "
                              << escaped(actual);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CtrlZSearch,
    ::testing::Values(
        // Ctrl-Z at bytes 150 and 180 of 200: the first one is written over.
        CtrlZCase{"TwoCtrlZ", twoHundredBytes({150, 180}), 149},
        // Its only Ctrl-Z at byte 50, before the last 128 bytes: the write goes to the end.
        CtrlZCase{"CtrlZBeforeTheSearchedTail", twoHundredBytes({50}), 200},
        // Byte 73 of 200 is the first byte of the last 128; byte 72 is just outside.
        CtrlZCase{"CtrlZOnTheFirstSearchedByte", twoHundredBytes({73, 190}), 72},
        CtrlZCase{"CtrlZJustOutsideTheSearch", twoHundredBytes({72}), 200},
        CtrlZCase{"CtrlZAsTheLastByte", twoHundredBytes({200}), 199},
        CtrlZCase{"NoCtrlZ", twoHundredBytes({}), 200},
        // A file shorter than 128 bytes is searched whole.
        CtrlZCase{"ShortFileCtrlZFirst",
                  "\x1A"
                  "bc\x1A",
                  0},
        CtrlZCase{"ShortFileWithoutCtrlZ", "abc", 3},
        CtrlZCase{"ShortFileCtrlZInside",
                  "ab\x1A"
                  "defgh",
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextAppenderTest, TheSearchIsRepeatedAtEveryOpening) {
  dir_.write("list.lst", "head\r\n\x1A");
  TextAppender list(pathOf("list.lst"));
  list.open(fileSystem_);
  list.writeLine("one");
  list.close();
  EXPECT_EQ(dir_.read("list.lst"), "head\r\none\r\n");

  // No Ctrl-Z of its own: the next opening continues right behind the last write.
  list.open(fileSystem_);
  list.writeLine("two");
  list.close();
  EXPECT_EQ(dir_.read("list.lst"), "head\r\none\r\ntwo\r\n");

  // A Ctrl-Z put there from outside is found again, and a Ctrl-Z the program wrote as text is
  // found like any other.
  dir_.write("list.lst", dir_.read("list.lst") +
                             "\x1A"
                             "rest");
  list.open(fileSystem_);
  list.writeLine("x\x1Ay");
  list.close();
  EXPECT_EQ(dir_.read("list.lst"), "head\r\none\r\ntwo\r\nx\x1Ay\r\n");
  list.open(fileSystem_);
  list.writeText("Z");
  list.close();
  EXPECT_EQ(dir_.read("list.lst"), "head\r\none\r\ntwo\r\nxZy\r\n");
}

TEST_F(TextAppenderTest, TextWithoutLineEndContinuesTheLine) {
  TextAppender list(pathOf("list.lst"));
  list.open(fileSystem_);
  list.writeText("ab");
  list.writeText("");
  list.writeLine("cd");
  list.writeLine("");
  list.close();
  EXPECT_EQ(dir_.read("list.lst"), "abcd\r\n\r\n");
}

TEST_F(TextAppenderTest, WritesBlanksModulo255) {
  struct BlankCase {
    int n;
    std::size_t blanks;
  };
  const BlankCase cases[] = {{28, 28}, {0, 0},    {1, 1},  {254, 254}, {255, 0},
                             {256, 1}, {300, 45}, {-1, 0}, {-300, 0}};
  for (const BlankCase& test : cases) {
    TempDir dir;
    TextAppender list((dir.path() / "list.lst").string());
    list.open(fileSystem_);
    list.writeText("[");
    list.writeBlanks(test.n);
    list.writeText("]");
    list.close();
    EXPECT_EQ(dir.read("list.lst"), "[" + std::string(test.blanks, ' ') + "]") << "n = " << test.n;
  }
}

TEST_F(TextAppenderTest, LongLinesAreWrittenWhole) {
  std::string line300(300, 'w');
  TextAppender list(pathOf("list.lst"));
  list.open(fileSystem_);
  list.writeLine(line300);
  list.close();
  EXPECT_EQ(dir_.read("list.lst"), line300 + "\r\n");

  // More than the appender keeps in memory at once, written in many pieces and in one.
  std::string expected = line300 + "\r\n";
  list.open(fileSystem_);
  for (int i = 0; i < 1000; ++i) {
    std::string piece =
        "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '.');
    list.writeLine(piece);
    expected += piece + "\r\n";
  }
  std::string huge(200000, 'h');
  list.writeLine(huge);
  expected += huge + "\r\n";
  list.writeLine("end");
  expected += "end\r\n";
  list.close();
  EXPECT_EQ(dir_.read("list.lst"), expected);
}

TEST_F(TextAppenderTest, WritesWhileNotOpenAreSkipped) {
  TextAppender list(pathOf("list.lst"));
  list.writeLine("lost");
  list.close();
  EXPECT_FALSE(dir_.exists("list.lst"));
  list.open(fileSystem_);
  list.writeLine("kept");
  list.close();
  list.writeLine("lost again");
  list.close();
  EXPECT_EQ(dir_.read("list.lst"), "kept\r\n");
  EXPECT_EQ(list.failure(), "");
}

TEST_F(TextAppenderTest, KeepsTheFirstFailureWithTheFileAndTheReason) {
  std::string name = pathOf("missing-directory/list.lst");
  TextAppender list(name);
  list.open(fileSystem_);
  EXPECT_FALSE(list.isOpen());
  list.writeLine("lost");
  list.close();
  EXPECT_FALSE(dir_.exists("missing-directory"));
  const std::string failure = list.failure();
  EXPECT_NE(failure.find(name), std::string::npos) << failure;
  EXPECT_NE(failure.find(std::strerror(ENOENT)), std::string::npos) << failure;

  // A later failure of another kind does not replace the first one.
  dir_.write("dir.lst/inside", "");
  TextAppender other(pathOf("dir.lst"));
  other.open(fileSystem_);
  std::string first = other.failure();
  EXPECT_NE(first.find(std::strerror(EISDIR)), std::string::npos) << first;
  other.noteFailure("cannot write", Status::failure(Status::Code::failed, "Disk full"));
  EXPECT_EQ(other.failure(), first);

  list.open(fileSystem_);
  EXPECT_EQ(list.failure(), failure);
}

}  // namespace
}  // namespace boardlst::testing
