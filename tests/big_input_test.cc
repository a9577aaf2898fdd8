// Big and strange input, in sizes a test run can afford (scripts/stress runs the full sizes):
// answer lines of a megabyte, random bytes, 2,000 nodes, thousands of boards in a sorted run.
// Each list is checked against what the rules predict, not against a recorded output.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "support/host_board.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

const std::string kRule(77, '\xCD');

// Text output, no advertisements, flags O G F A, double-line rule.
std::string textConfiguration(const std::string& answerPath, int nodes, int infoLines,
                              const std::string& sortLine) {
  return crlf({"Big Board", answerPath, "T",     "9",     "E",
               "B",         "F",        "3",     "B",     "N",
               "Off",       "Games",    "Files", "Adult", std::to_string(nodes),
               "205",       "N",        "0",     "0",     std::to_string(infoLines),
               "7",         "N",        sortLine});
}

// The lines of a text list between its header block and its closing block.
std::vector<std::string> bodyLines(const std::string& list, bool sorted) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find("\r\n", start);
    if (end == std::string::npos)
      end = list.size();
    lines.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  std::size_t header = sorted ? 9 : 8;
  std::vector<std::string> closing = {"", kRule, kCredit, kRule, ""};
  EXPECT_GE(lines.size(), header + closing.size());
  if (lines.size() < header + closing.size())
    return {};
  EXPECT_TRUE(std::equal(closing.begin(), closing.end(), lines.end() - 5)) << escaped(list);
  return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(header),
                                  lines.end() - 5);
}

std::string recordLine(const std::string& name, const std::string& phone = "") {
  std::string line = name + std::string(24 - name.size(), ' ') + "  " + phone + "  " +
                     std::string(18, ' ') + "  " + std::string(5, ' ') + "  " + "  " + "  " + "  ";
  return line;
}

// Lines of a megabyte hold no more than a text's 32,767 characters and a field no more than its
// width: the list is the one of the same file with every line cut short.
TEST(BigInput, MegabyteLinesGiveTheListOfTheirBeginnings) {
  const std::string megabyte(1 << 20, 'x');
  struct Case {
    const char* name;
    std::string answers;
    std::string shortAnswers;
  };
  const Case cases[] = {
      {"CR LF lines",
       crlf({"[Ref:009] " + megabyte, "[Ref:010] 555" + megabyte, "[Ref:024] " + megabyte,
             "-" + megabyte, "[Ref:009] B" + megabyte}),
       crlf({"[Ref:009] " + megabyte.substr(0, 40), "[Ref:010] 555" + megabyte.substr(0, 40),
             "[Ref:024] " + megabyte.substr(0, 80), "-", "[Ref:009] B" + megabyte.substr(0, 40)})},
      // A file with no CR at all has LF line ends.
      {"LF lines", "[Ref:009] Al\n" + megabyte + "\n[Ref:010] 1\n",
       "[Ref:009] Al\n" + megabyte.substr(0, 40) + "\n[Ref:010] 1\n"},
      // A line over the text limit is cut there: the tag after 40,000 blanks is never seen.
      {"tag beyond the limit", "[Ref:009] A" + std::string(40000, ' ') + "\r[Ref:010] 2\r\n",
       "[Ref:009] A" + std::string(40, ' ') + "\r\n[Ref:010] 2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutput big = runBoardlst(
        {{"boardlst.cfg", textConfiguration("A.TXT", 1, 1, "N")}, {"A.TXT", c.answers}});
    RunOutput cut = runBoardlst(
        {{"boardlst.cfg", textConfiguration("A.TXT", 1, 1, "N")}, {"A.TXT", c.shortAnswers}});
    EXPECT_EQ(big.list, cut.list) << firstDifference(cut.list, big.list);
    EXPECT_EQ(big.exitStatus, 0);
    EXPECT_GT(bodyLines(big.list, false).size(), 0u);
  }
}

// Random bytes: whatever they hold, the run completes and the list keeps its frame. (The exact
// list of a 100 MB random file is compared with a model of the reader in scripts/stress.)
TEST(BigInput, RandomBytesKeepTheListsFrame) {
  std::mt19937 random(20240613);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random() % 256);
    if (c == '\x1A')
      c = 'Z';  // keep the file from ending at its first Ctrl-Z
  }
  // Tags at random places, so that fields get filled.
  const char* tags[] = {"\r[Ref:009] ", "\r[Ref:010] ", "\r[Ref:011] ", "\r[Ref:012] ",
                        "\r[Ref:013] ", "\r-",          "\r[Ref:024] ", "\r[Ref:025] "};
  for (int i = 0; i < 20000; ++i) {
    std::string tag = tags[random() % 8];
    bytes.replace(random() % (bytes.size() - 16), tag.size(), tag);
  }
  for (int info : {0, 2}) {
    SCOPED_TRACE("info lines " + std::to_string(info));
    // Lone LFs among the bytes draw a warning, which --quiet leaves out.
    RunOutput run =
        runBoardlst({{"boardlst.cfg", textConfiguration("R.TXT", 1, info, "N")}, {"R.TXT", bytes}},
                    {"--quiet"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.screen.substr(run.screen.size() - 6), "Done!\n");
    std::string closing = crlf({"", kRule, kCredit, kRule, ""});
    ASSERT_GT(run.list.size(), closing.size());
    EXPECT_EQ(run.list.substr(run.list.size() - closing.size()), closing);
    EXPECT_GT(run.list.size(), 50000u) << "the tags should give many boards";
  }
}

// Three digits name nodes up to 999: every node from 1000 on has no answer file and is passed
// over as a missing node is, so each board is listed once.
TEST(BigInput, NodesFrom1000OnArePassedOver) {
  auto digits = [](int n) {
    std::string text = std::to_string(n);
    return std::string(3 - text.size(), '0') + text;
  };
  for (int nodes : {1000, 1001, 2000}) {
    SCOPED_TRACE(std::to_string(nodes) + " nodes");
    HostFiles files = {{"boardlst.cfg", textConfiguration("ANSWER05.001", nodes, 0, "N")}};
    std::vector<std::string> expected;
    for (int node = 1; node <= 999; ++node) {
      files["ANSWER05." + digits(node)] =
          crlf({"[Ref:009] Board " + std::to_string(node), "[Ref:010] " + digits(node)});
      expected.push_back(recordLine("Board " + std::to_string(node), digits(node)));
    }
    RunOutput run = runBoardlst(files);
    std::vector<std::string> body = bodyLines(run.list, false);
    EXPECT_EQ(body.size(), expected.size());
    EXPECT_TRUE(body == expected);
    std::string last = "Multi-Node System!  Adding Node #" + std::to_string(nodes) + "\n";
    EXPECT_NE(run.screen.find(last), std::string::npos);
    EXPECT_EQ(run.screen.find("Adding Node #" + std::to_string(nodes + 1)), std::string::npos);
    EXPECT_EQ(run.exitStatus, 0);

    RunOutput check = runBoardlst(files, {"--check", "--quiet"});
    EXPECT_EQ(check.screen.rfind("warning: boardlst.cfg line 15: the node count is " +
                                     std::to_string(nodes) +
                                     ", but three digits name nodes up "
                                     "to 999 only",
                                 0),
              0u)
        << check.screen;
  }
}

// The largest node count and advertisement count a 16-bit setting holds, with none of the files
// there: every node and every advertisement is tried once.
TEST(BigInput, LargestNodeAndAdvertisementCounts) {
  std::string configuration = crlf(
      {"Big Board", "ANSWER05.001", "C",     "9",     "E",   "B", "F", "3", "B", "32767", "Off",
       "Games",     "Files",        "Adult", "32767", "205", "N", "0", "0", "0", "7",     "N",
       "N"});
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", configuration}, {"ANSWER05.001", crlf({"[Ref:009] Only Board"})}});
  auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count(run.list, "\r\n@PAUSE@\r\n"), 32768u);  // one before the ads, one per ad
  EXPECT_EQ(count(run.list, "Only Board"), 1u);
  EXPECT_EQ(count(run.screen, "Multi-Node System!  Adding Node #"), 32766u);
  EXPECT_NE(run.screen.find("Adding Node #32767\n"), std::string::npos);
  EXPECT_EQ(run.screen.substr(run.screen.size() - 6), "Done!\n");
  EXPECT_EQ(run.exitStatus, 0);
}

// A sorted run takes any number of boards; names are distinct, so the order is fully fixed.
TEST(BigInput, ThousandsOfBoardsSorted) {
  std::mt19937 random(77);
  std::set<std::string> names;
  while (names.size() < 5000) {
    std::string name;
    for (std::size_t i = 0, n = 1 + random() % 24; i < n; ++i) {
      // Printable, no blank, and no "@": two of them could enclose a host-board code, which
      // the run takes out of a caller's answer.
      char c = static_cast<char>(' ' + 1 + random() % 94);
      name += c == '@' ? '#' : c;
    }
    names.insert(name);
  }
  std::vector<std::string> shuffled(names.begin(), names.end());
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  std::vector<std::string> answers;
  for (const std::string& name : shuffled) {
    answers.push_back("[Ref:009] " + name);
    answers.push_back("-");
  }
  RunOutput run = runBoardlst(
      {{"boardlst.cfg", textConfiguration("S.TXT", 1, 0, "SN")}, {"S.TXT", crlf(answers)}});
  std::vector<std::string> expected;
  for (const std::string& name : names)  // std::set orders by unsigned bytes for ASCII
    expected.push_back(recordLine(name));
  std::vector<std::string> body = bodyLines(run.list, true);
  EXPECT_EQ(body.size(), expected.size());
  EXPECT_TRUE(body == expected);
  EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
}  // namespace boardlst::testing
