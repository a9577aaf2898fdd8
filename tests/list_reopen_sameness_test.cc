// The list is "closed and opened again for appending" before every board and info block, and
// every opening writes over the first Ctrl-Z in the file's last 128 bytes. The appender does
// that in memory and keeps the file open; these tests hold the bytes it leaves to those of
// really closing and opening the file, on random writes and on whole runs whose rule line is made
// of Ctrl-Z characters.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/console.h"
#include "base/text_appender.h"
#include "config/configuration_reader.h"
#include "output/finish.h"
#include "output/list_header.h"
#include "run/board_steps.h"
#include "run/run_state.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "system/posix_file_system.h"

namespace boardlst {
namespace {

using testing::crlf;
using testing::TempDir;

// The POSIX file system with every name taken inside one directory.
class InDirectory : public FileSystem {
 public:
  explicit InDirectory(const TempDir& dir) : dir_(dir.path().string() + "/") {}
  Status remove(const std::string& name) override { return posix_.remove(dir_ + name); }
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override {
    return posix_.openForReading(name.empty() ? name : dir_ + name, file);
  }
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override {
    return posix_.openForUpdate(dir_ + name, file);
  }

 private:
  PosixFileSystem posix_;
  std::string dir_;
};

// Bytes that matter here: Ctrl-Z, the line ends, a box-drawing character and plain letters.
std::string randomBytes(std::mt19937& random, std::size_t size) {
  const char choices[] = {26, 26, 13, 10, 'A', 'b', ' ', '\xCD'};
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i)
    bytes += choices[random() % sizeof choices];
  return bytes;
}

// Opens name, makes count random writes with a reopen now and then, and closes.
void writeRandomly(FileSystem& fileSystem, const std::string& name, bool forReal, unsigned seed) {
  std::mt19937 random(seed);
  TextAppender list(name);
  list.setReopenForReal(forReal);
  list.open(fileSystem);
  int count = static_cast<int>(random() % 60);
  for (int i = 0; i < count; ++i) {
    switch (random() % 6) {
      case 0: list.reopen(fileSystem); break;
      case 1: list.writeLine(randomBytes(random, random() % 200)); break;
      case 2: list.writeLine({randomBytes(random, random() % 5), randomBytes(random, 90)}); break;
      case 3: list.writeBlanks(static_cast<int>(random() % 300)); break;
      case 4:  // longer than what is kept in memory before it is written out
        if (random() % 8 == 0)
          list.writeText(randomBytes(random, 70000));
        break;
      default: list.writeText(randomBytes(random, random() % 140)); break;
    }
  }
  list.close();
}

TEST(ListReopenSameness, RandomWritesOverOldFilesWithCtrlZ) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Nothing there, an empty file, or an old file whose last bytes hold Ctrl-Z characters.
    std::string old = randomBytes(random, random() % 3 == 0 ? 0 : random() % 400);
    bool present = random() % 4 != 0;
    std::string lists[2];
    for (bool forReal : {true, false}) {
      TempDir dir;
      if (present)
        dir.write("boardlst.lst", old);
      InDirectory fileSystem(dir);
      writeRandomly(fileSystem, "boardlst.lst", forReal, seed);
      lists[forReal] = dir.read("boardlst.lst");
    }
    ASSERT_TRUE(lists[false] == lists[true]) << testing::firstDifference(lists[true], lists[false]);
  }
}

// The run as far as the list is concerned: configuration, header, answers, finish.
std::string listOfRun(const std::map<std::string, std::string>& files, bool forReal) {
  TempDir dir;
  for (const auto& [name, bytes] : files)
    dir.write(name, bytes);
  InDirectory fileSystem(dir);
  struct Silent : Console {
    void clearScreen() override {}
    void showLine(std::string_view) override {}
    void showText(std::string_view) override {}
    void moveCursor(int, int) override {}
  } console;
  RunState run(fileSystem, console);
  run.list.file.setReopenForReal(forReal);
  fileSystem.remove("boardlst.lst");
  run.settings = readConfiguration(run.fileSystem, run.configFile, run.observer);
  openListFile(run.list);
  writeListHeader(run.list);
  takeAndWriteBoards(run);
  finishRun(run.list, run.adFile, run.readFailure, run.console);
  run.closeAllFiles();
  return dir.read("boardlst.lst");
}

std::string answers(int boards, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string> lines;
  for (int i = 0; i < boards; ++i) {
    lines.push_back("-----");
    lines.push_back("[Ref:009] Board " + std::to_string(random() % 7));
    if (random() % 3)
      lines.push_back("[Ref:010] 508-555-" + std::to_string(1000 + i));
    lines.push_back("[Ref:013] " + std::string(random() % 2 ? "Y" : "N"));
    lines.push_back("[Ref:024] " + std::string(random() % 80, 'x'));
    lines.push_back("[Ref:025] " + std::string(random() % 5, 'y'));
  }
  return crlf(lines);
}

TEST(ListReopenSameness, WholeRunsWithCtrlZRules) {
  struct Case {
    const char* name;
    std::string title, mode, rule, headers, firstRows, pageRows, infoLines, sort;
    std::string flagName = "Off line";  // empty flag names leave the rule among the last 128 bytes
  };
  const std::string longTitle(150, 'T');
  const Case cases[] = {
      {"coded, rule of Ctrl-Z", "My Board", "C", "26", "N", "", "", "0", "N"},
      {"text, rule of Ctrl-Z", "My Board", "T", "26", "N", "", "", "0", "N"},
      {"text, short header", "My Board", "T", "26", "N", "", "", "0", "N", ""},
      {"text, short header, info", "", "T", "-230", "N", "", "", "2", "N", ""},
      {"sorted text, short header", "", "T", "26", "N", "", "", "1", "SR", ""},
      {"coded, Ctrl-Z as 282", "My Board", "C", "282", "N", "", "", "2", "N"},
      {"page headers", "My Board", "C", "26", "H", "1", "3", "1", "N"},
      {"sorted, info lines", "My Board", "C", "26", "N", "", "", "2", "SN"},
      {"sorted text", "", "T", "26", "H", "2", "2", "3", "SB"},
      {"long title", longTitle, "C", "26", "N", "", "", "0", "N"},
      {"double rule", "My Board", "C", "205", "H", "2", "4", "2", "SN"},
  };
  for (const Case& c : cases) {
    for (int boards : {0, 1, 3, 40}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(boards) + " boards");
      std::map<std::string, std::string> files = {
          {"boardlst.cfg",
           crlf(
               {c.title,    "ANSWER05.001", c.mode, "9", "E",   "B", "F",    "3",       "B",
                "1",        c.flagName,     "",     "",  "",    "2", c.rule, c.headers, c.firstRows,
                c.pageRows, c.infoLines,    "A",    "N", c.sort})},
          {"ANSWER05.001", answers(boards, static_cast<unsigned>(boards))},
          {"ANSWER05.002", answers(boards / 2, 7)},
          {"ad#1.bbs", crlf({"@0E@An ad"})},
      };
      std::string reopened = listOfRun(files, true);
      std::string keptOpen = listOfRun(files, false);
      ASSERT_FALSE(reopened.empty());
      EXPECT_TRUE(keptOpen == reopened) << testing::firstDifference(reopened, keptOpen);
    }
  }
}

}  // namespace
}  // namespace boardlst
