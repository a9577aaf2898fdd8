// The bundled example setups give exactly the list and screen kept beside the tests, and the
// exports of their boards. To take a
// deliberate change of output into the expected files, run the test with
// BOARDLST_UPDATE_GOLDEN=1 and review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/whole_run.h"

namespace boardlst::testing {
namespace {

const std::filesystem::path kSourceDir = BOARDLST_SOURCE_DIR;

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void compareWithGolden(const std::filesystem::path& golden, const std::string& actual) {
  if (std::getenv("BOARDLST_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << actual;
  }
  std::string expected = slurp(golden);
  EXPECT_EQ(expected, actual) << golden << ": " << firstDifference(expected, actual);
}

class ExampleSetup : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleSetup, GivesTheKeptListAndScreen) {
  HostFiles files;
  for (const auto& entry :
       std::filesystem::directory_iterator(kSourceDir / "examples" / GetParam())) {
    files[entry.path().filename().string()] = slurp(entry.path());
  }
  RunOutput run = runBoardlst(files, {"--quiet"});  // the warnings: see check_test.cc
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
  std::filesystem::path golden = kSourceDir / "tests" / "golden" / GetParam();
  compareWithGolden(golden / "boardlst.lst", run.list);
  compareWithGolden(golden / "screen.txt", run.screen);
  // With the whole internet addresses under their record lines.
  RunOutput addresses = runBoardlst(files, {"--addresses"});
  EXPECT_EQ(addresses.exitStatus, 0);
  compareWithGolden(golden / "boardlst-addresses.lst", addresses.list);
}

// The export of the same setup, in every format, beside the list; the list is not touched.
TEST_P(ExampleSetup, ExportsTheKeptData) {
  HostFiles files;
  for (const auto& entry :
       std::filesystem::directory_iterator(kSourceDir / "examples" / GetParam())) {
    files[entry.path().filename().string()] = slurp(entry.path());
  }
  std::filesystem::path golden = kSourceDir / "tests" / "golden" / GetParam();
  for (std::string format : {"json", "csv", "dialing"}) {
    RunOutput run = runBoardlst(files, {"--export", format});
    EXPECT_EQ(run.exitStatus, 0) << format;
    EXPECT_EQ(run.errors, "") << format;
    EXPECT_FALSE(run.listExists) << format;
    compareWithGolden(golden / ("boards." + format), run.screen);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSetup, ::testing::Values("demo", "text"));

}  // namespace
}  // namespace boardlst::testing
