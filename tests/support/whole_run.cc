// Whole runs of the deliverables; see whole_run.h.
#include "support/whole_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace boardlst::testing {

RunOutput runBoardlst(const HostFiles& setup, const std::vector<std::string>& arguments) {
  std::vector<RunOutput> outputs;
  for (const std::string& binary : deliverables()) {
    // Each deliverable gets its own TempDir, removed at the end of its iteration, so one program's
    // files cannot affect another's run.
    TempDir dir;
    for (const auto& [name, bytes] : setup)
      dir.write(name, bytes);
    ProgramResult result = runProgram(binary, dir.path(), arguments);
    RunOutput output;
    output.exitStatus = result.exitStatus;
    output.screen = result.out;
    output.errors = result.err;
    output.listExists = dir.exists("boardlst.lst");
    if (output.listExists)
      output.list = dir.read("boardlst.lst");
    // Only regular files at the top level are recorded, boardlst.lst among them; subdirectories
    // are left out.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      if (entry.is_regular_file())
        output.files[entry.path().filename().string()] = dir.read(entry.path().filename().string());
    }
    outputs.push_back(output);
  }
  // Every output is compared with the first. EXPECT lets the test go on and still return the first
  // deliverable's output, and deliverables() always names at least one program, so front() has an
  // element.
  for (std::size_t i = 1; i < outputs.size(); ++i) {
    EXPECT_EQ(outputs[0].exitStatus, outputs[i].exitStatus) << "deliverables disagree";
    EXPECT_EQ(outputs[0].screen, outputs[i].screen) << "deliverables disagree";
    EXPECT_EQ(outputs[0].errors, outputs[i].errors) << "deliverables disagree";
    EXPECT_EQ(outputs[0].files, outputs[i].files) << "deliverables disagree";
    EXPECT_EQ(outputs[0].list, outputs[i].list)
        << "deliverables disagree: " << firstDifference(outputs[0].list, outputs[i].list);
  }
  return outputs.front();
}

}  // namespace boardlst::testing
