// The run an operator makes most: coded output, no sort, no info lines, advertisements, one node,
// each board's block introduced by a record-end line.
#include <gtest/gtest.h>

#include "support/host_board.h"
#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

// Drives one whole run over a small set of host files and compares the list, the screen text, the
// error text and the exit status byte for byte. The files are a configuration, an answer file with
// two records split by dashed lines, and one advertisement. The expected list shows each record as
// a padded table row and the advertisement between pause codes. A second test checks that a run
// with an earlier list present writes the same list as a run without one.
const std::string kDoubleRule(77, '\xCD');
const std::string kSingleRule(77, '\xC4');

// Built fresh on each call, so a test can change its own copy, as ReplacesTheOldList does, without
// touching other runs.
HostFiles typicalFiles() {
  return {
      {"boardlst.cfg",
       crlf({"My Board", "ANSWER05.001", "C",     "9", "E",   "B", "F", "3", "B", "1", "Off line",
             "Games",    "Files",        "Adult", "1", "205", "N", "",  "",  "0", "",  "N",
             "N"})},
      {"ANSWER05.001",
       crlf({"------------------------------", "[Ref:001] John Caller", "[Ref:009] Alpha BBS",
             "[Ref:010] 508-555-0101", "[Ref:011] PCBench 15.2", "[Ref:012] 14400", "[Ref:013] Y",
             "[Ref:014] N", "[Ref:015] Y", "[Ref:016] N", "------------------------------",
             "[Ref:009] Beta Board", "[Ref:010] 617-555-0199", "[Ref:011] Wildfox! 4",
             "[Ref:012] 2400", "[Ref:013] N", "[Ref:014] Y", "[Ref:015] N", "[Ref:016] N"})},
      {"ad#1.bbs", crlf({"@CLS@@0E@Call Beta Board today!", "@0B@\xC4\xC4\xC4"})},
  };
}

TEST(TypicalRun, WritesTheWholeCodedList) {
  RunOutput run = runBoardlst(typicalFiles());
  // Each record's [Ref:009] to [Ref:016] values fill one row in order: name, phone, software, baud
  // and the four flags. Rows take different colour codes, @03@ and then @0B@, and the first
  // record's [Ref:001] line does not appear.
  std::string expected = crlf({
      "@CLS@@09@" + kDoubleRule,
      "@0E@My Board  List of BBS's",
      "@09@" + kDoubleRule,
      "",
      "",
      "@0B@Flags: B = Baud   O = Off line   G = Games   F = Files   A = Adult",
      "",
      "@0F@BBS Name                  Phone #       Software            B      O  G  F  A",
      "",
      "@03@Alpha BBS                 508-555-0101  PCBench 15.2        14400  Y  N  Y  N",
      "@0B@Beta Board                617-555-0199  Wildfox! 4          2400   N  Y  N  N",
      "",
      "@PAUSE@",
      "@CLS@@0E@Call Beta Board today!",
      "@0B@\xC4\xC4\xC4",
      "@PAUSE@",
      "@09@" + kDoubleRule,
      "@0E@SysOp's... Press <Q> on the Main Menu, then fill out questionnair number 5",
      "@09@" + kSingleRule,
      "@0E@" + kCredit,
      "@09@" + kDoubleRule,
      "",
  });
  EXPECT_EQ(run.list, expected) << firstDifference(expected, run.list);
  EXPECT_EQ(run.screen, kBanner +
                            "Working... Creating output file called BOARDLST.LST\n"
                            "\n"
                            "Adding BBS ANSI Advertisements.\n"
                            "Done!\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(TypicalRun, ReplacesTheOldList) {
  HostFiles setup = typicalFiles();
  // An old list that nothing else produces; equal output from both runs shows that none of it is
  // left in the new list.
  setup["boardlst.lst"] = crlf({"a list of an earlier run"});
  RunOutput withOld = runBoardlst(setup);
  RunOutput fresh = runBoardlst(typicalFiles());
  EXPECT_EQ(withOld.list, fresh.list);
  EXPECT_EQ(withOld.exitStatus, 0);
}

}  // namespace
}  // namespace boardlst::testing
