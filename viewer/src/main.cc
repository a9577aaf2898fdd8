// boardlst-view: shows a board list file in a terminal, as plain text or as a web page.
#include <new>
#include <string_view>
#include <vector>

#include "posix_viewer_system.h"
#include "view_run.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    boardlst_view::PosixViewerSystem system;
    return boardlst_view::runViewer(arguments, system);
  } catch (const std::bad_alloc&) {
    static const char kMessage[] = "boardlst-view: out of memory\n";
    boardlst_view::FdOutput(2).write(kMessage);
    return boardlst_view::kExitFailed;
  }
}
