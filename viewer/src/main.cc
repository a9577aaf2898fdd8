// boardlst-view: shows a board list file in a terminal, as plain text or as a web page.
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "system/native_viewer_system.h"
#include "view_run.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> words = boardlst_view::commandLineArguments(argc, argv);
    const std::vector<std::string_view> arguments(words.begin(), words.end());
    boardlst_view::NativeViewerSystem system;
    return boardlst_view::runViewer(arguments, system);
  } catch (const std::bad_alloc&) {
    boardlst_view::writeStandardError("boardlst-view: out of memory\n");
    return boardlst_view::kExitFailed;
  }
}
