// A list that cannot be removed (its directory is read-only, or it is someone else's) must not
// leave its old lines in front of the new ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "run/board_list_run.h"
#include "run/posix_file_system.h"
#include "support/host_board.h"
#include "support/recording_console.h"
#include "support/temp_dir.h"

namespace boardlst::testing {
namespace {

class UnremovableFiles : public PosixFileSystem {
 public:
  Status remove(const std::string&) override {
    return Status::failure(Status::Code::failed, "Permission denied");
  }
};

TEST(OldList, ThatCannotBeRemovedIsEmptiedAndTheRunSaysSo) {
  TempDir dir;
  dir.write("boardlst.cfg", configWith({{3, "T"}}));
  dir.write("ANSWER05.001", answerFile({{"Alpha"}}));
  dir.write("boardlst.lst", std::string(5000, 'x'));
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  UnremovableFiles fileSystem;
  RecordingConsole console;
  std::ostringstream errors;
  int status = runBoardList(fileSystem, console, errors);
  std::filesystem::current_path(previous);

  std::string list = dir.read("boardlst.lst");
  EXPECT_EQ(list.find('x'), std::string::npos) << "old lines left in the list";
  EXPECT_EQ(listLines(list).front(), std::string(77, '\xCD'));
  EXPECT_EQ(errors.str(), "boardlst: cannot remove boardlst.lst: Permission denied\n");
  EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace boardlst::testing
