// The findings about what a run read: each one a mistake that gives a list the operator almost
// certainly did not mean, with the file and line it is in and what to do about it.
#pragma once

#include <string>
#include <vector>

namespace boardlst {

class Observations;

struct Finding {
  std::string place;  // the file, and the line where there is one: "boardlst.cfg line 23"
  std::string text;   // what is wrong, then what to do
  // The mistakes a normal run warns about on standard error; the others only the check shows.
  bool warnsInRun = false;
};

// Every finding, in the order of the files: configuration, answer files, boards, advertisements.
std::vector<Finding> findingsOf(const Observations& seen);

// "warning: " + place + ": " + text: one line of the report, and (behind "boardlst: ") of
// standard error.
std::string warningLine(const Finding& finding);

}  // namespace boardlst
