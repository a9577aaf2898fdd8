// Building blocks for whole-run tests: a configuration made from a plain base with some lines
// changed, answer blocks of boards, and the list split into its parts.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace boardlst::testing {

// What every run shows first: the banner, nine lines.
inline const std::string kBanner =
    "BOARDLST v2.1 - BBS List Builder\n"
    "\n"
    "Builds BOARDLST.LST from the questionnaire answers of your callers' boards.\n"
    "Settings are read from BOARDLST.CFG in the current directory.\n"
    "\n\n\n\n\n";

// The credit line of the closing block.
inline const std::string kCredit =
    "                 BOARDLST - BBS list builder for host boards             v2.1";

// The 23 configuration lines of a plain coded, unsorted, single-node setup without
// advertisements, info lines or page headers, with some lines (numbered from 1) replaced.
std::string configWith(const std::map<int, std::string>& changes = {});

struct Board {
  std::string name;
  std::string phone = "508-555-0100";
  std::string software = "PCBench";
  std::string baud = "14400";
  std::string flags = "YNYN";  // one character per flag; a blank leaves its line out
  std::vector<std::string> infos;
};

// The answer lines of one board, without any record-end line.
std::vector<std::string> answerLines(const Board& board);

// An answer file with a record-end line before every board, as host boards write them.
std::string answerFile(const std::vector<Board>& boards);

// A record line as the list shows it: name padded to 24, phone as it is, software padded to 18,
// baud padded to 5, the four flags, two blanks between fields. A blank in flags is an empty flag.
std::string rowOf(const std::string& name, const std::string& phone = "",
                  const std::string& software = "", const std::string& baud = "",
                  const std::string& flags = "    ");

// The list's lines without their CR LF ends (the final line end gives no extra line).
std::vector<std::string> listLines(const std::string& list);

// The record and info lines of a list written without advertisements: everything between the
// header block and the empty line before the closing block.
std::vector<std::string> bodyLines(const std::string& list, bool textMode, bool sorted);

}  // namespace boardlst::testing
