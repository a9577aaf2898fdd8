// Whole runs of the real boardlst-view on list files in a temporary directory: every form compared
// byte for byte with a golden file, and the exit statuses and messages of bad input.
//
// BOARDLST_UPDATE_GOLDEN=1 rewrites the golden files from the program's output instead of
// comparing (viewer/tests/update-goldens.sh).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The built viewer; a cross build's test run names its own (BOARDLST_TEST_VIEWER: a script that
// starts the Windows or ARM viewer through Wine or QEMU).
const char* viewerUnderTest() {
  const char* crossBuilt = std::getenv("BOARDLST_TEST_VIEWER");
  return crossBuilt != nullptr ? crossBuilt : BOARDLST_VIEW_BINARY;
}

// Whether the viewer under test draws pictures: a cross-built viewer is linked without libansilove
// (BOARDLST_TEST_VIEWER_PICTURES=no).
bool picturesUnderTest() {
  const char* pictures = std::getenv("BOARDLST_TEST_VIEWER_PICTURES");
  return pictures == nullptr || std::string(pictures) != "no";
}

bool windowsUnderTest() {
  const char* system = std::getenv("BOARDLST_TEST_SYSTEM");
  return system != nullptr && std::string(system) == "windows";
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the viewer in dir with standard input from /dev/null; standard output goes to stdoutPath
// (a file in dir when empty). With a user, the viewer runs as that user (the test being root).
RunResult runView(const fs::path& dir, std::vector<std::string> arguments,
                  const std::string& stdoutPath = "", uid_t user = 0) {
  const fs::path outPath = stdoutPath.empty() ? dir / ".stdout" : fs::path(stdoutPath);
  const fs::path errPath = dir / ".stderr";
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0)
      _exit(125);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0)
      _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (user != 0 && (setgid(user) != 0 || setuid(user) != 0))
      _exit(124);
    std::vector<char*> argv{const_cast<char*>(viewerUnderTest())};
    for (std::string& argument : arguments)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  RunResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  if (stdoutPath.empty())
    result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

std::string escaped(const std::string& line) {
  std::string out;
  for (unsigned char c : line) {
    if (c >= 32 && c < 127 && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// Empty when equal; otherwise the first differing line of both, escaped.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual)
    return "";
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int line = 1;; ++line) {
    const bool moreE = static_cast<bool>(std::getline(e, el));
    const bool moreA = static_cast<bool>(std::getline(a, al));
    if (!moreE && !moreA)
      return "the outputs differ only in the final line end";
    if (!moreE || !moreA || el != al) {
      return "first difference at line " + std::to_string(line) +
             "\n  expected: " + (moreE ? escaped(el) : "(end)") +
             "\n  actual:   " + (moreA ? escaped(al) : "(end)");
    }
  }
}

class ViewerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/boardlst-view-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (const char* list : {"coded.lst", "text.lst", "oddities.lst", "art.lst"}) {
      fs::copy_file(fs::path(BOARDLST_VIEW_TEST_DATA) / list, dir_ / list);
    }
    for (const char* example : {"demo", "text"}) {
      fs::copy_file(fs::path(BOARDLST_EXAMPLE_LISTS) / example / "boardlst.lst",
                    dir_ / ("example-" + std::string(example) + ".lst"));
    }
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  // No new file of a run is left beside its output.
  void expectNoTemporaryFileLeft() {
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
  }

  void expectGolden(const std::string& goldenName, const std::string& actual) {
    const fs::path golden = fs::path(BOARDLST_VIEW_GOLDEN) / goldenName;
    const char* update = std::getenv("BOARDLST_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
      writeFile(golden, actual);
      return;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; run viewer/tests/update-goldens.sh";
    const std::string difference = firstDifference(readFile(golden), actual);
    EXPECT_TRUE(difference.empty()) << goldenName << ": " << difference;
  }

  // A viewer without pictures must refuse one with a message and write nothing. True when the
  // viewer under test is such a viewer (and has been checked); false when it draws pictures.
  bool refusedPicture(const RunResult& result, const std::string& picture) {
    if (picturesUnderTest())
      return false;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "boardlst-view: cannot draw '" + picture +
                              "': this boardlst-view was built without libansilove, which draws "
                              "pictures\n");
    EXPECT_FALSE(fs::exists(dir_ / picture));
    return true;
  }

  fs::path dir_;
};

TEST_F(ViewerRunTest, EveryFormOfEveryListMatchesItsGolden) {
  const struct {
    const char* option;
    const char* extension;
  } forms[] = {{"--ansi", ".ansi"}, {"--plain", ".txt"}, {"--html", ".html"}};
  for (const char* list : {"coded", "text", "oddities", "art", "example-demo", "example-text"}) {
    for (const auto& form : forms) {
      SCOPED_TRACE(std::string(list) + " " + form.option);
      const RunResult result = runView(dir_, {form.option, std::string(list) + ".lst"});
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, "");
      expectGolden(std::string(list) + form.extension, result.out);
    }
  }
  // With iCE colours the art's blinking offer stands on a bright background instead.
  const RunResult ice = runView(dir_, {"--ice", "--html", "art.lst"});
  EXPECT_EQ(ice.status, 0);
  expectGolden("art-ice.html", ice.out);
}

// The pictures are compared byte for byte: libansilove and zlib of the same Debian release draw
// the same bytes. After an upgrade that changes them, picture_test.sh still checks the colours.
TEST_F(ViewerRunTest, EveryPictureMatchesItsGolden) {
  const struct {
    std::vector<std::string> options;
    const char* list;
    const char* golden;
  } pictures[] = {{{}, "art", "art.png"},
                  {{"--ice"}, "art", "art-ice.png"},
                  {{}, "example-demo", "example-demo.png"},
                  {{}, "example-text", "example-text.png"}};
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.golden);
    std::vector<std::string> arguments = picture.options;
    arguments.insert(arguments.end(), {"--png", "out.png", std::string(picture.list) + ".lst"});
    const RunResult result = runView(dir_, arguments);
    if (refusedPicture(result, "out.png"))
      continue;
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    expectGolden(picture.golden, readFile(dir_ / "out.png"));
  }
}

TEST_F(ViewerRunTest, PagesGiveOnePictureAScreen) {
  const RunResult result = runView(dir_, {"--png", "list.png", "--pages", "example-demo.lst"});
  if (refusedPicture(result, "list-1.png"))
    return;
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // The list's own screen, then one for each advertisement that clears the screen.
  EXPECT_TRUE(fs::exists(dir_ / "list-1.png"));
  EXPECT_TRUE(fs::exists(dir_ / "list-2.png"));
  EXPECT_TRUE(fs::exists(dir_ / "list-3.png"));
  EXPECT_FALSE(fs::exists(dir_ / "list-4.png"));
  EXPECT_FALSE(fs::exists(dir_ / "list.png"));
}

TEST_F(ViewerRunTest, ATooLongListIsCutInThePictureWithAWord) {
  std::string list;
  for (int line = 0; line < 4100; ++line)
    list += "@0E@line " + std::to_string(line) + "\r\n";
  writeFile(dir_ / "long.lst", list);
  const RunResult result = runView(dir_, {"--png", "long.png", "long.lst"});
  if (refusedPicture(result, "long.png"))
    return;
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "boardlst-view: 'long.png' shows the first 4000 rows; the 100 after them are left out "
            "(--pages draws one picture a screen)\n");
  // The height in the PNG header: 4000 rows of 16 pixels.
  const std::string png = readFile(dir_ / "long.png");
  ASSERT_GE(png.size(), 24u);
  const auto byte = [&png](size_t at) { return static_cast<unsigned>(png[at] & 0xFF); };
  EXPECT_EQ((byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23), 4000u * 16);
}

// Whether text holds nothing a terminal acts on but the viewer's own colour sequences
// ("ESC[" digits and semicolons "m"), its screen clear ("ESC[H", "ESC[2J") and line ends.
bool onlyOwnSequences(const std::string& text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c == '\n')
      continue;
    if (c == 0x7F || (c < 0x20 && c != 0x1B))
      return false;
    if (c != 0x1B)
      continue;
    if (text.compare(at, 3, "\x1b[H") == 0 || text.compare(at, 4, "\x1b[2J") == 0)
      continue;
    size_t end = at + 2;
    if (text.compare(at, 2, "\x1b[") != 0)
      return false;
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ';'))
      ++end;
    if (end == text.size() || text[end] != 'm')
      return false;
    at = end;
  }
  return true;
}

// A caller's hostile answers, kept in the list by an operator who allows callers' codes: every
// form shows what a caller's terminal shows, and none passes a sequence of theirs on.
TEST_F(ViewerRunTest, HostileAnswersReachNoFormAsSequences) {
  writeFile(dir_ / "hostile.lst",
            "[Ref:009] Evil\x1b[5m Board\r\n"
            "[Ref:024] \x1b]0;pwned\x07\x1b[6n\x1b[0;68;\"DEL *.*\";13pX\r\n");
  fs::create_directory(dir_ / "clean");
  writeFile(dir_ / "clean" / "hostile.lst", "[Ref:009] Evil Board\r\n[Ref:024] X\r\n");
  const RunResult plain = runView(dir_, {"--plain", "hostile.lst"});
  EXPECT_EQ(plain.out, "[Ref:009] Evil Board\n[Ref:024] X\n");
  for (const char* form : {"--ansi", "--html"}) {
    SCOPED_TRACE(form);
    const RunResult result = runView(dir_, {form, "hostile.lst"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(onlyOwnSequences(result.out)) << escaped(result.out);
    EXPECT_EQ(result.out.find("pwned"), std::string::npos);
    EXPECT_EQ(result.out.find("DEL"), std::string::npos);
  }
  // Blinking stands still in a picture: the hostile list's is the clean one's.
  const RunResult hostile = runView(dir_, {"--png", "hostile.png", "hostile.lst"});
  if (refusedPicture(hostile, "hostile.png"))
    return;
  ASSERT_EQ(runView(dir_ / "clean", {"--png", "clean.png", "hostile.lst"}).status, 0);
  EXPECT_EQ(readFile(dir_ / "hostile.png"), readFile(dir_ / "clean" / "clean.png"));
}

// 24-bit colours in every form: exact in the page and the picture; in the terminal as such when
// it says it takes them, otherwise the nearest of the sixteen.
TEST_F(ViewerRunTest, TrueColourArtKeepsItsColoursInEveryForm) {
  writeFile(dir_ / "amber.lst", "\x1b[1;255;128;0t\x1b[0;0;40;90tA\x1b[0mB\r\n");
  const RunResult html = runView(dir_, {"--html", "amber.lst"});
  EXPECT_NE(html.out.find("<span style=\"color: #FF8000; background-color: #00285A;\">A</span>B"),
            std::string::npos);
  unsetenv("COLORTERM");
  const RunResult nearest = runView(dir_, {"--ansi", "amber.lst"});
  EXPECT_EQ(nearest.out, "\x1b[33;44mA\x1b[37;40mB\x1b[0m\n");
  setenv("COLORTERM", "truecolor", 1);
  const RunResult exact = runView(dir_, {"--ansi", "amber.lst"});
  unsetenv("COLORTERM");
  EXPECT_EQ(exact.out, "\x1b[38;2;255;128;0;48;2;0;40;90mA\x1b[37;40mB\x1b[0m\n");
  const RunResult picture = runView(dir_, {"--png", "amber.png", "amber.lst"});
  if (refusedPicture(picture, "amber.png"))
    return;
  EXPECT_EQ(picture.status, 0);
  // A picture in 24-bit colours is an RGB PNG (colour type 2), not one of the palette.
  const std::string png = readFile(dir_ / "amber.png");
  ASSERT_GE(png.size(), 26u);
  EXPECT_EQ(png[25], 2);
}

TEST_F(ViewerRunTest, APictureThatCannotBeWrittenGetsAMessageAndStatus1) {
  const RunResult result = runView(dir_, {"--png", "no/such/dir/list.png", "art.lst"});
  if (refusedPicture(result, "no/such/dir/list.png"))
    return;
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "boardlst-view: cannot write 'no/such/dir/list.png': No such file or directory\n");
}

TEST_F(ViewerRunTest, WithoutArgumentsBoardlstLstIsShownPlainWhenNotOnATerminal) {
  fs::copy_file(dir_ / "coded.lst", dir_ / "boardlst.lst");
  const RunResult result = runView(dir_, {});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(firstDifference(readFile(fs::path(BOARDLST_VIEW_GOLDEN) / "coded.txt"), result.out),
            "");
}

TEST_F(ViewerRunTest, APageWrittenToAFileIsTheSameAsOnStandardOutput) {
  const RunResult result = runView(dir_, {"--html", "-o", "page.html", "coded.lst"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(firstDifference(readFile(fs::path(BOARDLST_VIEW_GOLDEN) / "coded.html"),
                            readFile(dir_ / "page.html")),
            "");
}

TEST_F(ViewerRunTest, BadInputGetsAMessageAndStatus1) {
  fs::create_directory(dir_ / "folder.lst");
  // The reasons are the system's own words; those of Windows (as Wine gives them) differ.
  const bool windows = windowsUnderTest();
  const std::string noFile = windows ? "File not found" : "No such file or directory";
  const std::string noPath = windows ? "Path not found" : "No such file or directory";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"missing.lst"}, "boardlst-view: cannot read 'missing.lst': " + noFile + "\n"},
      {{}, "boardlst-view: cannot read 'boardlst.lst': " + noFile + "\n"},
      {{"folder.lst"}, "boardlst-view: cannot read 'folder.lst': Is a directory\n"},
      {{"-o", "no/such/dir/page.html", "coded.lst"},
       "boardlst-view: cannot write 'no/such/dir/page.html': " + noPath + "\n"},
  };
  for (const auto& c : cases) {
    const RunResult result = runView(dir_, c.arguments);
    EXPECT_EQ(result.status, 1) << c.message;
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(ViewerRunTest, AnUnreadableListGetsAMessageAndStatus1) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root reads every file";
  fs::permissions(dir_ / "coded.lst", fs::perms::none);
  const RunResult result = runView(dir_, {"coded.lst"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "boardlst-view: cannot read 'coded.lst': Permission denied\n");
}

TEST_F(ViewerRunTest, AFullDiskFailsTheRunWithAMessage) {
  const RunResult result = runView(dir_, {"--plain", "coded.lst"}, "/dev/full");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, std::string("boardlst-view: cannot write the view: ") +
                            (windowsUnderTest() ? "Disk full" : "No space left on device") + "\n");
}

// An output file is replaced whole: a write that fails part-way (here at a file-size limit) leaves
// the old page as it was and no new file beside it; a FIFO is refused.
TEST_F(ViewerRunTest, AFailedOutputKeepsTheOldOne) {
  if (windowsUnderTest())
    GTEST_SKIP() << "file-size limits and devices are POSIX's";
  writeFile(dir_ / "page.html", "yesterday's page\n");
  rlimit previous;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = 2000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult cut = runView(dir_, {"--html", "-o", "page.html", "coded.lst"});
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err, "boardlst-view: cannot write the view: File too large\n");
  EXPECT_EQ(readFile(dir_ / "page.html"), "yesterday's page\n");
  expectNoTemporaryFileLeft();

  // A folder that takes no new files: the old page is kept, and the message says how to mend it
  // (as root, the viewer runs as nobody, whom the folder's permission bits bind).
  fs::permissions(dir_, fs::perms(0555));
  const RunResult closed = runView(dir_, {"--html", "-o", "page.html", "coded.lst"}, "/dev/null",
                                   geteuid() == 0 ? 65534 : 0);
  fs::permissions(dir_, fs::perms(0755));
  EXPECT_EQ(closed.status, 1);
  EXPECT_EQ(closed.err,
            "boardlst-view: cannot write 'page.html': cannot create a new page.html beside the old "
            "one (Permission denied): let the run's user add files to its directory (or name "
            "another file to write to)\n");
  EXPECT_EQ(readFile(dir_ / "page.html"), "yesterday's page\n");

  mkfifo((dir_ / "pipe.html").c_str(), 0644);
  const RunResult fifo = runView(dir_, {"--html", "-o", "pipe.html", "coded.lst"});
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.err,
            "boardlst-view: cannot write 'pipe.html': pipe.html is a FIFO, not a regular file, so "
            "it was not replaced (only a regular file is)\n");
}

// The new page is written beside the old one and takes its place: another name of the old file
// (a hard link, as a copy kept by the operator or a web server's folder may be) still shows the
// old page, where writing over the file would have changed both.
TEST_F(ViewerRunTest, ANewOutputTakesTheOldOnesPlaceInsteadOfWritingOverIt) {
  writeFile(dir_ / "page.html", "yesterday's page\n");
  fs::create_hard_link(dir_ / "page.html", dir_ / "kept.html");
  const RunResult result = runView(dir_, {"--html", "-o", "page.html", "coded.lst"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(firstDifference(readFile(fs::path(BOARDLST_VIEW_GOLDEN) / "coded.html"),
                            readFile(dir_ / "page.html")),
            "");
  EXPECT_EQ(readFile(dir_ / "kept.html"), "yesterday's page\n");
  expectNoTemporaryFileLeft();
}

// A device is written to, never replaced, and no file is made for it.
TEST_F(ViewerRunTest, ADeviceIsWrittenToAsItIs) {
  const std::string device = windowsUnderTest() ? "NUL" : "/dev/null";
  const RunResult result = runView(dir_, {"--html", "-o", device, "coded.lst"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.ends_with(".lst") || name.starts_with(".std")) << name;
  }
}

TEST_F(ViewerRunTest, HelpVersionAndUnknownOptions) {
  const RunResult help = runView(dir_, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: boardlst-view [OPTION]... [FILE]\n")) << help.out;
  EXPECT_EQ(help.err, "");

  const RunResult version = runView(dir_, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "boardlst-view 2.1\n");

  const RunResult unknown = runView(dir_, {"--colour", "coded.lst"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_TRUE(unknown.err.starts_with("boardlst-view: unknown option '--colour'\nUsage: "))
      << unknown.err;
}

}  // namespace
