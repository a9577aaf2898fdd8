// Whole runs: write an operator's files into a fresh directory, run every deliverable on its own
// copy, check that they agree byte for byte, and hand back what they did.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace boardlst::testing {

// File name -> exact bytes.
using HostFiles = std::map<std::string, std::string>;

struct RunOutput {
  int exitStatus = -1;
  std::string screen;  // standard output
  std::string errors;  // standard error
  std::string list;    // boardlst.lst, empty when there is none
  bool listExists = false;
  HostFiles files;  // every file in the directory after the run, with its bytes
};

// Runs each deliverable in a new directory holding the setup's files; fails the current test
// when two deliverables differ in any way.
RunOutput runBoardlst(const HostFiles& setup, const std::vector<std::string>& arguments = {});

}  // namespace boardlst::testing
