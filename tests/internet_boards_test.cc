// Boards reached over the internet: a phone answer that is an address is kept whole beside the
// cut text the list shows, reaches the exports and the dialing directory with its kind and port,
// stands whole under its record line with --addresses (and only then), and the check names every
// cut and every phone answer that is neither a number nor an address.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/host_board.h"
#include "support/program_runner.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

// The answer is 9 + 240 + 13 = 262 bytes long. Keeping 255 of them ends it at ".examp", so the
// ":2323" port is lost.
const std::string kLongAnswer = "telnet://" + std::string(240, 'a') + ".example:2323";

// In answer order; sorted by name the order is Bay, Cove, Dial, Harbour, Long, V6.
const std::vector<Board> kBoards = {
    {.name = "Harbour Light", .phone = "bbs.harbourlight.example:2323", .infos = {"Harbour"}},
    {.name = "Cove", .phone = "telnet://cove.example.net", .infos = {"Cove"}},
    {.name = "Bay", .phone = "ssh://bbs.example.org:2222  ", .infos = {"Bay"}},
    {.name = "V6", .phone = "[2001:db8::7]:23", .infos = {"V6"}},
    {.name = "Dial", .phone = "413-555-0102", .infos = {"Dial"}},
    {.name = "Long", .phone = kLongAnswer, .infos = {"Long"}},
};

// setupOf builds the two host files that each test here runs on. emplace leaves any value the
// caller already gave for keys 20 and 21, so "1" and "A" are only defaults. changes is taken by
// value, so the caller's map is not altered.
HostFiles setupOf(const std::vector<Board>& boards, std::map<int, std::string> changes = {}) {
  changes.emplace(20, "1");
  changes.emplace(21, "A");
  return {{"boardlst.cfg", configWith(changes)}, {"ANSWER05.001", answerFile(boards)}};
}

// Reach holds one board's expected export fields. host and port are json so that a board without
// an address can expect null. Null is compared as it is in the JSON export and becomes an empty
// field in the CSV export.
struct Reach {
  std::string name;
  std::string phoneAnswer;
  std::string connection;
  nlohmann::json host;
  nlohmann::json port;
};

TEST(InternetBoards, ExportsCarryTheWholeAnswerWithItsKindAndPort) {
  // 255 bytes is the most of an answer that is kept. So Long expects this prefix as its
  // phoneAnswer, not the whole 262 bytes.
  const std::string longKept = kLongAnswer.substr(0, 255);
  const std::vector<Reach> expected = {
      {"Harbour Light", "bbs.harbourlight.example:2323", "telnet", "bbs.harbourlight.example",
       2323},
      {"Cove", "telnet://cove.example.net", "telnet", "cove.example.net", 23},
      {"Bay", "ssh://bbs.example.org:2222  ", "ssh", "bbs.example.org", 2222},
      {"V6", "[2001:db8::7]:23", "telnet", "2001:db8::7", 23},
      {"Dial", "413-555-0102", "dial-up", nullptr, nullptr},
      // Kept to 255 bytes, the port cut off: the cut answer is no address any more.
      {"Long", longKept, "unknown", nullptr, nullptr},
  };
  // Unsorted, the board goes straight to the list; sorted, it is packed into the table first.
  for (std::string sort : {"N", "SN"}) {
    SCOPED_TRACE("sort " + sort);
    // Both exports read the same files, so the JSON and CSV outputs are held to one list of
    // expectations for each sort.
    HostFiles setup = setupOf(kBoards, {{23, sort}});
    RunOutput json = runBoardlst(setup, {"--export", "json"});
    ASSERT_EQ(json.exitStatus, 0) << json.errors;
    // parse throws on output that is not JSON, so the test then fails with an exception rather
    // than an assertion.
    nlohmann::json boards = nlohmann::json::parse(json.screen)["boards"];
    ASSERT_EQ(boards.size(), expected.size());
    std::string csv = runBoardlst(setup, {"--export", "csv"}).screen;
    for (const Reach& reach : expected) {
      SCOPED_TRACE(reach.name);
      // Boards are found by name, because the sorted run and the unsorted run list them in
      // different orders.
      auto board = std::find_if(boards.begin(), boards.end(),
                                [&](const auto& b) { return b["name"] == reach.name; });
      ASSERT_NE(board, boards.end());
      // The phone column keeps only the first 12 characters. For example,
      // "bbs.harbourlight.example:2323" becomes "bbs.harbourl", the same cut the check reports.
      EXPECT_EQ((*board)["phone"], reach.phoneAnswer.substr(0, 12));
      EXPECT_EQ((*board)["phoneAnswer"], reach.phoneAnswer);
      EXPECT_EQ((*board)["connection"], reach.connection);
      EXPECT_EQ((*board)["host"], reach.host);
      EXPECT_EQ((*board)["port"], reach.port);
      // The CSV row is matched on its last four fields. A null host or port becomes an empty
      // field, so Dial's row must end with "413-555-0102,dial-up,,\r\n".
      std::string csvEnd = reach.phoneAnswer + "," + reach.connection + "," +
                           (reach.host.is_null() ? "" : reach.host.get<std::string>()) + "," +
                           (reach.port.is_null() ? "" : reach.port.dump()) + "\r\n";
      // The leading comma makes the match start at a field boundary, so a longer field that merely
      // ends with the same text does not count.
      EXPECT_NE(csv.find("," + csvEnd), std::string::npos) << csvEnd;
    }
  }
}

TEST(InternetBoards, DialingDirectoryHoldsOneSectionAReachableBoard) {
  const std::vector<Board> boards = {
      {.name = "Harbour Light", .phone = "bbs.harbourlight.example:2323"},
      {.name = "Dial", .phone = "(413) 555-0102 "},
      {.name = "No Address", .phone = "Call voice first"},  // nothing to connect to: left out
      {.name = "harbour light", .phone = "ssh://bbs.example.org"},
      {.name = "Harbour Light (2)", .phone = "rlogin://[2001:db8::9]:1513"},
      {.name = "Harbour Light", .phone = "192.0.2.17"},
      {.name = " [Cove]\x01\x82t\xcd ", .phone = "telnet://cove.example.net/"},
      {.name = "   ", .phone = "cove.example.net:6023"},
  };
  // With -o, the dialing export goes only to boards.lst. Nothing is shown on the screen and no
  // list file is written.
  RunOutput run = runBoardlst(setupOf(boards), {"--export", "dialing", "-o", "boards.lst"});
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(run.screen, "");
  EXPECT_FALSE(run.listExists);
  // Names that differ only in case clash, so "harbour light" takes "(2)". The third "Harbour
  // Light" takes "(3)". Unspecified ports become 22 for SSH and 23 for Telnet, and a modem entry
  // has none. The trailing blank is trimmed from "(413) 555-0102 ". The bracketed name is trimmed,
  // its brackets become parentheses and its other bytes appear as shown. The all-blank name
  // becomes "Board 8", from its 1-based position.
  EXPECT_EQ(run.files["boards.lst"],
            "[Harbour Light]\nAddress=bbs.harbourlight.example\nPort=2323\nConnectionType=Telnet\n"
            "\n[Dial]\nAddress=(413) 555-0102\nConnectionType=Modem\n"
            "\n[harbour light (2)]\nAddress=bbs.example.org\nPort=22\nConnectionType=SSH\n"
            // The suffixed name is taken, so the board named so gets one of its own.
            "\n[Harbour Light (2) (2)]\nAddress=2001:db8::9\nPort=1513\nConnectionType=RLogin\n"
            "\n[Harbour Light (3)]\nAddress=192.0.2.17\nPort=23\nConnectionType=Telnet\n"
            "\n[(Cove) \xC3\xA9t\xE2\x95\x90]\nAddress=cove.example.net\nPort=23\n"
            "ConnectionType=Telnet\n"
            "\n[Board 8]\nAddress=cove.example.net\nPort=6023\nConnectionType=Telnet\n");
}

// The list's lines without the address lines.
std::string withoutAddressLines(const std::string& list, const std::string& addressStart) {
  std::string kept;
  // The loop takes one line at a time, each with its CRLF. A last line without a CRLF runs to the
  // end of the text.
  for (std::size_t at = 0; at < list.size();) {
    std::size_t end = list.find("\r\n", at);
    end = end == std::string::npos ? list.size() : end + 2;
    // compare near the end only compares the bytes that are left. So a short last line never
    // matches and is kept.
    if (list.compare(at, addressStart.size(), addressStart) != 0)
      kept += list.substr(at, end - at);
    at = end;
  }
  return kept;
}

TEST(InternetBoards, AddressesOptionAddsTheWholeAddressUnderItsRecordLineAndNothingElse) {
  std::vector<Board> boards = kBoards;
  // "cove.net:23" is 11 characters and fits the 12-wide column, so it must get no address line.
  boards.push_back({.name = "Short", .phone = "cove.net:23", .infos = {"fits its column"}});
  struct Case {
    std::string what;
    std::map<int, std::string> changes;
    std::string addressStart;
  };
  // Coded lists start the address line with a colour code, and text lists start it with a blank.
  // Per its name, the second case makes pages of two, so page headers fall among the address lines
  // and must still match the plain list.
  const std::vector<Case> cases = {
      {"coded, unsorted", {}, "@07@ Addr -@0A@"},
      {"coded, sorted, pages of two",
       {{17, "H"}, {18, "2"}, {19, "2"}, {23, "SN"}},
       "@07@ Addr -@0A@"},
      {"text, sorted", {{3, "T"}, {23, "SN"}}, " Addr -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostFiles setup = setupOf(boards, c.changes);
    RunOutput plain = runBoardlst(setup);
    RunOutput addresses = runBoardlst(setup, {"--addresses"});
    ASSERT_EQ(addresses.exitStatus, 0) << addresses.errors;
    // Without --addresses, no address line appears at all.
    EXPECT_EQ(plain.list.find("Addr -"), std::string::npos);
    // The record and info lines, page headers included, are those of the list without them.
    EXPECT_EQ(withoutAddressLines(addresses.list, c.addressStart), plain.list);
    // Each address right after its board's record line; the dial-up number, the address that
    // fits its column and the answer that is no address get none.
    for (std::string shown : {"bbs.harbourlight.example:2323", "telnet://cove.example.net",
                              "ssh://bbs.example.org:2222", "[2001:db8::7]:23"}) {
      std::string line = c.addressStart + shown + "\r\n";
      std::size_t at = addresses.list.find(line);
      ASSERT_NE(at, std::string::npos) << line;
      // Searching from at - 3 skips the CRLF just above the address line. So recordEnd is the CRLF
      // before that line, and recordStart is the start of the line above that.
      std::size_t recordEnd = addresses.list.rfind("\r\n", at - 3);
      std::size_t recordStart = addresses.list.rfind("\r\n", recordEnd - 1) + 2;
      EXPECT_NE(addresses.list.find(shown.substr(0, 12), recordStart), std::string::npos);
      EXPECT_LT(addresses.list.find(shown.substr(0, 12), recordStart), at) << line;
    }
    // There are four address lines in all, one for each address above. Dial, Short and Long get
    // none.
    std::size_t lines = 0;
    for (std::size_t at = addresses.list.find(" Addr -"); at != std::string::npos;
         at = addresses.list.find(" Addr -", at + 1))
      ++lines;
    EXPECT_EQ(lines, 4u);
  }
}

TEST(InternetBoards, CheckNamesEveryCutAndEveryAnswerThatIsNoAddress) {
  std::vector<Board> boards = {
      {.name = "Harbour Light", .phone = "bbs.harbourlight.example:2323"},
      {.name = "Scheme Alone", .phone = "telnet://"},
      {.name = "Big Port", .phone = "bbs.example.org:70000"},
      {.name = "Dial"},
  };
  HostFiles setup = setupOf(boards);
  RunOutput check = runBoardlst(setup, {"--check"});
  // The warnings make --check end with status 1.
  EXPECT_EQ(check.exitStatus, 1);
  for (const std::string& expected : {
           std::string("; 4 board(s), 0 nameless passed over, 2 answer(s) cut\n"
                       "Phone answers: 1 dial-up number(s), 1 internet address(es), 2 neither, 0 "
                       "empty; 1 address(es) longer than the column, cut in the list "
                       "(--addresses shows them whole)\n"),
           std::string("warning: ANSWER05.001 line 3: board \"Harbour Light\": its address "
                       "\"bbs.harbourlight.example:2323\" is cut to \"bbs.harbourl\" in the "
                       "phone column; --addresses shows it whole under its row\n"),
           std::string("warning: ANSWER05.001 line 11: board \"Scheme Alone\": its phone answer "
                       "\"telnet://\" is neither a phone number nor an internet address (a "
                       "scheme without a host), so the dialing directory leaves the board out; "
                       "answer it as XXX-XXX-XXXX, host:port or a telnet://, ssh:// or "
                       "rlogin:// address\n"),
           std::string("warning: ANSWER05.001 line 20: board \"Big Port\": its phone answer "
                       "\"bbs.example.org:70000\" is neither a phone number nor an internet "
                       "address (a port above 65535)"),
       })
    EXPECT_NE(check.screen.find(expected), std::string::npos) << expected << "\n" << check.screen;

  // With --addresses, the long address is shown whole, so the totals say so and the per-board cut
  // warning is not given.
  RunOutput withAddresses = runBoardlst(setup, {"--check", "--addresses"});
  EXPECT_NE(withAddresses.screen.find("1 address(es) longer than the column, shown whole under "
                                      "their record lines (--addresses)\n"),
            std::string::npos)
      << withAddresses.screen;
  EXPECT_EQ(withAddresses.screen.find("its address"), std::string::npos) << withAddresses.screen;
  // The totals count the address line.
  EXPECT_NE(check.screen.find("boardlst.lst would have 24 lines"), std::string::npos);
  // Going from 24 to 25 lines reflects Harbour Light's single address line, the only one this
  // setup adds.
  EXPECT_NE(withAddresses.screen.find("boardlst.lst would have 25 lines"), std::string::npos);
}

TEST(InternetBoards, AddressesGoWithRunsAndChecksOnly) {
  RunOutput run = runBoardlst(setupOf(kBoards), {"--export", "dialing", "--addresses"});
  // Combining --export with --addresses is a usage error, which ends with status 2 before anything
  // is exported.
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.errors.find("--export goes without --check, --strict, --addresses and --in-place"),
            std::string::npos);
}

}  // namespace
}  // namespace boardlst::testing
