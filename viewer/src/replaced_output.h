// The viewer's output files, written as boardlst writes its list: into a new file beside the old
// one, put in place whole only when everything was written, so a full disk or a stopped viewer
// leaves the old page or picture as it was. A name that leads to a device or to standard output
// is written to as a stream; anything else but a regular file is refused. The same on every
// system: the system's own file seam does the work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/file_replacement.h"
#include "base/file_system.h"
#include "view_output.h"

namespace boardlst_view {

class ReplacedOutput : public OutputStream {
 public:
  // The output for path, or null with status saying why none can be written.
  static std::unique_ptr<OutputStream> open(boardlst::FileSystem& files, const std::string& path,
                                            Status& status);
  // status says why no output can be written, when it cannot. files must outlive the output.
  ReplacedOutput(boardlst::FileSystem& files, const std::string& path, Status& status);
  Status write(std::string_view text) override;
  Status finish() override;

 private:
  boardlst::FileSystem& files_;
  boardlst::FileReplacement replacement_;  // removes the new file unless it was put in place
  std::unique_ptr<boardlst::UpdateFile> file_;
  std::uint64_t written_ = 0;
};

}  // namespace boardlst_view
