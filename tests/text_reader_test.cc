// Line reading over real files: where lines end, what a line keeps, where the file ends, and
// what happens at the edges of the read buffer and of the longest text.
#include "base/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "system/posix_file_system.h"

namespace boardlst::testing {
namespace {

constexpr std::size_t kLongest = 32767;
constexpr std::size_t kBuffer = 64 * 1024;

struct ReaderCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

std::string bytes(std::initializer_list<std::string> parts) {
  std::string all;
  for (const std::string& part : parts)
    all += part;
  return all;
}

std::string nul() {
  return std::string(1, '\0');
}

// Reads every line the reader gives, checking on the way that the end test never takes a byte.
std::vector<std::string> readAll(TextReader& reader) {
  std::vector<std::string> lines;
  while (!reader.atEnd()) {
    EXPECT_FALSE(reader.atEnd()) << "a second end test must give the same answer";
    std::string line;
    if (!reader.readLine(line)) {
      ADD_FAILURE() << "readLine failed although atEnd was false";
      break;
    }
    lines.push_back(line);
    if (lines.size() > 100000)
      break;
  }
  return lines;
}

std::string describe(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    std::string shown = line.size() > 60 ? escaped(line.substr(0, 30)) + "...(" +
                                               std::to_string(line.size()) + " bytes)"
                                         : escaped(line);
    text += "[" + shown + "] ";
  }
  return text;
}

std::vector<ReaderCase> readerCases() {
  std::vector<ReaderCase> cases = {
      {"CrLfEndsALine", "A\r\nB", {"A", "B"}},
      {"LoneLfIsText", "A\nB\r\n", {"A\nB"}},
      {"CrAfterLoneLfIsText", "A\n\rB\r\n", {"A\n\rB"}},
      {"CrCrLfGivesAnEmptyLine", "A\r\r\n", {"A", ""}},
      {"LoneCrEndsALine", "A\rB\r\n", {"A", "B"}},
      {"LfAtTheStartIsText", "\nA\r\n", {"\nA"}},
      // A text with no CR at all was saved on Linux: there an LF ends a line.
      {"LfOnlyFileHasLfLineEnds", "A\nB\n\nC", {"A", "B", "", "C"}},
      {"LfOnlyUpToCtrlZ", "A\nB\x1A\r\n", {"A", "B"}},
      {"OneCrMakesLfsText", "A\nB\nC\r", {"A\nB\nC"}},
      {"NulIsDropped", bytes({"A", nul(), "B", nul(), "\r\n", nul(), "C"}), {"AB", "C"}},
      {"CtrlZEndsTheFile",
       "A\r\n\x1A"
       "B\r\n",
       {"A"}},
      {"CtrlZEndsTheLineItStandsIn",
       "AB\x1A"
       "CD\r\nEF",
       {"AB"}},
      {"CtrlZRightAfterCr", "A\r\x1A\nB", {"A"}},
      {"EmptyFile", "", {}},
      {"OnlyCtrlZ", "\x1A", {}},
      {"CtrlZBeforeText",
       "\x1A"
       "A\r\n",
       {}},
      {"LastLineWithoutLineEnd", "A\r\nlast", {"A", "last"}},
      {"NoEmptyLineAfterTheLastLineEnd", "A\r\nB\r\n", {"A", "B"}},
      {"EmptyLines", "\r\n\r\nA\r\n", {"", "", "A"}},
      {"BlanksAndHighBytesKept", " a\t\xCD\xFF \r\n", {" a\t\xCD\xFF "}},
      {"OtherControlCodesKept", "\x01\x1B[0m\x7F\r\n", {"\x01\x1B[0m\x7F"}},
  };

  // A line longer than the longest text is cut, and the next line starts after its line end.
  cases.push_back({"LongLineIsCut",
                   std::string(40000, 'x') + "\r\nnext\r\n",
                   {std::string(kLongest, 'x'), "next"}});
  cases.push_back({"LineOfExactlyTheLongestText",
                   std::string(kLongest, 'y') + "\r\n",
                   {std::string(kLongest, 'y')}});
  // A cut line that runs over the end of the read buffer.
  cases.push_back({"CutLineAcrossTheBuffer",
                   std::string(kBuffer + 100, 'z') + "\r\nnext",
                   {std::string(kLongest, 'z'), "next"}});

  // Two filler lines of 32761 characters and CR LF each bring the next line to byte 65526: it
  // runs across the end of the first buffer load.
  std::string filler(32761, 'f');
  cases.push_back({"LineAcrossTheBuffer",
                   filler + "\r\n" + filler + "\r\n" + "0123456789ABCDEFGHIJ\r\nlast",
                   {filler, filler, "0123456789ABCDEFGHIJ", "last"}});

  // The CR as the last byte of the first buffer load, its LF as the first of the next.
  std::string a(32767, 'a');
  std::string b(32766, 'b');
  cases.push_back(
      {"CrLfSplitAcrossTheBuffer", a + "\r\n" + b + "\r\n" + "next\r\n", {a, b, "next"}});

  // A lone LF as the last byte of the first load and a CR as the first of the next: both stay.
  std::string c(30000, 'c');
  std::string d(kBuffer - 1 - 2 * (30000 + 2), 'd');
  cases.push_back({"LfCrSplitAcrossTheBuffer",
                   c + "\r\n" + c + "\r\n" + d + "\n\rZ\r\nlast",
                   {c, c, d + "\n\rZ", "last"}});

  // A CR that ends the first load, followed by something other than LF: the next line keeps it.
  cases.push_back({"CrAtTheBufferEndThenText", a + "\r\n" + b + "\rnext", {a, b, "next"}});

  // The physical end of the file exactly at the end of the first load, last line without end.
  std::string e(kBuffer - 2 * (30000 + 2), 'e');
  cases.push_back({"FileEndsAtTheBufferEnd", c + "\r\n" + c + "\r\n" + e, {c, c, e}});
  // A Ctrl-Z as the first byte of the second load.
  cases.push_back({"CtrlZAtTheStartOfTheNextLoad",
                   c + "\r\n" + c + "\r\n" + e +
                       "\x1A"
                       "after",
                   {c, c, e}});
  // A NUL at the buffer boundary is dropped like any other.
  cases.push_back({"NulAtTheBufferEnd",
                   c + "\r\n" + c + "\r\n" + std::string(e.size() - 1, 'e') + nul() + "g\r\n",
                   {c, c, std::string(e.size() - 1, 'e') + "g"}});
  return cases;
}

void PrintTo(const ReaderCase& test, std::ostream* out) {
  *out << test.name;
}

class TextReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(TextReaderCases, GivesTheLines) {
  const ReaderCase& test = GetParam();
  TempDir dir;
  dir.write("in.txt", test.bytes);
  PosixFileSystem fileSystem;
  TextReader reader;
  ASSERT_TRUE(reader.open(fileSystem, (dir.path() / "in.txt").string()).ok());
  std::vector<std::string> lines = readAll(reader);
  EXPECT_TRUE(lines == test.lines)
      << "got  " << describe(lines) << "\nwant " << describe(test.lines);

  // At the end the end test stays true and a read fails without touching the line.
  EXPECT_TRUE(reader.atEnd());
  std::string line = "kept";
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_EQ(line, "kept");
  EXPECT_TRUE(reader.atEnd());
}

// Shows a file's bytes in place, as a memory map does, in windows as long as the read buffer,
// so every case above also meets its edges through views. Each window is a fresh copy over the
// last one: a reader that kept looking at an old window would see the wrong bytes.
class WindowedFile : public InputFile {
 public:
  explicit WindowedFile(std::string bytes) : bytes_(std::move(bytes)) {}
  Status read(char*, std::size_t, std::size_t& got) override {
    got = 0;
    return Status::failure(Status::Code::failed, "read() after views");
  }
  Status view(std::size_t size, std::string_view& bytes) override {
    std::size_t length = std::min({size, kBuffer, bytes_.size() - position_});
    window_.assign(bytes_, position_, length);
    position_ += length;
    bytes = window_;
    return Status::success();
  }

 private:
  std::string bytes_;
  std::string window_;
  std::size_t position_ = 0;
};

class WindowedFileSystem : public FileSystem {
 public:
  explicit WindowedFileSystem(std::string bytes) : bytes_(std::move(bytes)) {}
  Status remove(const std::string&) override { return unsupported(); }
  Status openForReading(const std::string&, std::unique_ptr<InputFile>& file) override {
    file = std::make_unique<WindowedFile>(bytes_);
    return Status::success();
  }
  Status openForUpdate(const std::string&, std::unique_ptr<UpdateFile>&) override {
    return unsupported();
  }

 private:
  std::string bytes_;
};

TEST_P(TextReaderCases, GivesTheSameLinesFromViewsOfTheFile) {
  const ReaderCase& test = GetParam();
  WindowedFileSystem fileSystem(test.bytes);
  TextReader reader;
  ASSERT_TRUE(reader.open(fileSystem, "in.txt").ok());
  std::vector<std::string> lines = readAll(reader);
  EXPECT_TRUE(lines == test.lines)
      << "got  " << describe(lines) << "\nwant " << describe(test.lines);
  EXPECT_TRUE(reader.atEnd());
}

INSTANTIATE_TEST_SUITE_P(Bytes, TextReaderCases, ::testing::ValuesIn(readerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A large file is mapped a window (1 MiB) at a time; lines run across the windows' edges, and
// bytes added after the file was opened are not read (the host board is still writing them).
TEST(TextReader, ReadsALargeFileThroughItsWindowsAndWhatWasAddedSince) {
  constexpr std::size_t kWindow = 1024 * 1024;
  std::vector<std::string> want;
  std::string content;
  for (int i = 0; content.size() < 2 * kWindow + 5000; ++i) {
    want.push_back("line " + std::to_string(i) +
                   std::string(static_cast<std::size_t>(i % 97), '.'));
    content += want.back() + (i % 5 == 0 ? "\r" : "\r\n");
  }
  // The first window's last byte is a CR whose LF opens the second window.
  std::size_t crAt = content.rfind("\r\n", kWindow - 1);
  std::string pad(kWindow - 1 - crAt - 2, 'p');
  content.insert(crAt + 2, pad + "\r\n");
  want.insert(want.begin() + static_cast<std::ptrdiff_t>(std::count(
                                 content.begin(),
                                 content.begin() + static_cast<std::ptrdiff_t>(crAt) + 2, '\r')),
              pad);
  ASSERT_EQ(content.substr(kWindow - 1, 2), "\r\n");
  TempDir dir;
  dir.write("in.txt", content);
  PosixFileSystem fileSystem;
  TextReader reader;
  ASSERT_TRUE(reader.open(fileSystem, (dir.path() / "in.txt").string()).ok());
  std::ofstream(dir.path() / "in.txt", std::ios::binary | std::ios::app) << "added\r\n";
  std::vector<std::string> lines = readAll(reader);
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i], want[i]) << "line " << i;
  EXPECT_EQ(reader.bytesTaken(), content.size());
  EXPECT_TRUE(reader.grewWhileRead());
  EXPECT_EQ(reader.sizeWhenOpened(), content.size());
  EXPECT_EQ(reader.sizeAtEnd(), content.size() + 7);
}

TEST(TextReader, EmptyAndCtrlZFilesAreAtTheirEndBeforeTheFirstRead) {
  for (const std::string& content :
       {std::string(), std::string("\x1A"), std::string("\x1A\r\nA")}) {
    TempDir dir;
    dir.write("in.txt", content);
    PosixFileSystem fileSystem;
    TextReader reader;
    ASSERT_TRUE(reader.open(fileSystem, (dir.path() / "in.txt").string()).ok());
    EXPECT_TRUE(reader.atEnd()) << escaped(content);
    std::string line = "kept";
    EXPECT_FALSE(reader.readLine(line)) << escaped(content);
    EXPECT_EQ(line, "kept");
  }
}

TEST(TextReader, NothingAfterCtrlZIsEverRead) {
  TempDir dir;
  dir.write("in.txt",
            "A\x1A"
            "B\r\nC\r\n");
  PosixFileSystem fileSystem;
  TextReader reader;
  ASSERT_TRUE(reader.open(fileSystem, (dir.path() / "in.txt").string()).ok());
  std::string line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "A");
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_EQ(line, "A");
  }
}

TEST(TextReader, AFileThatCannotBeOpenedIsAtItsEndAndReadsNothing) {
  TempDir dir;
  dir.write("sub/in.txt", "A\r\n");
  PosixFileSystem fileSystem;
  struct Missing {
    const char* why;
    std::string name;
  };
  const Missing missing[] = {
      {"no such file", (dir.path() / "none.txt").string()},
      {"no such directory", (dir.path() / "none" / "in.txt").string()},
      {"a directory", (dir.path() / "sub").string()},
      {"empty name", ""},
  };
  for (const Missing& test : missing) {
    TextReader reader;
    EXPECT_FALSE(reader.open(fileSystem, test.name).ok()) << test.why;
    EXPECT_FALSE(reader.isOpen()) << test.why;
    EXPECT_TRUE(reader.atEnd()) << test.why;
    std::string line = "kept";
    EXPECT_FALSE(reader.readLine(line)) << test.why;
    EXPECT_EQ(line, "kept") << test.why;
  }
}

TEST(TextReader, OpeningAgainStartsAfreshAfterTheEnd) {
  TempDir dir;
  dir.write("one.txt",
            "A\x1A"
            "ignored");
  dir.write("two.txt", "B\r\nC");
  PosixFileSystem fileSystem;
  TextReader reader;
  ASSERT_TRUE(reader.open(fileSystem, (dir.path() / "one.txt").string()).ok());
  EXPECT_EQ(readAll(reader), std::vector<std::string>{"A"});
  ASSERT_TRUE(reader.open(fileSystem, (dir.path() / "two.txt").string()).ok());
  EXPECT_EQ(readAll(reader), (std::vector<std::string>{"B", "C"}));
  // A failed opening closes what was open before.
  ASSERT_TRUE(reader.open(fileSystem, (dir.path() / "two.txt").string()).ok());
  EXPECT_FALSE(reader.open(fileSystem, (dir.path() / "none.txt").string()).ok());
  EXPECT_TRUE(reader.atEnd());
  reader.close();
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace boardlst::testing
