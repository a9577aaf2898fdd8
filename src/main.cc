// boardlst: builds a host board's list of BBSs from its callers' questionnaire answers.
#include <cstdio>
#include <iostream>
#include <new>

#include "run/board_list_run.h"
#include "run/command_line.h"
#include "run/native_system.h"

int main(int argc, char** argv) {
  try {
    boardlst::prepareStandardStreams();
    int status = boardlst::handleCommandLine(argc, argv, std::cout, std::cerr);
    if (status >= 0)
      return status;
    boardlst::NativeFileSystem fileSystem;
    boardlst::NativeConsole console;
    return boardlst::runBoardList(fileSystem, console, std::cerr);
  } catch (const std::bad_alloc&) {
    std::fputs("Out of Memory\n", stdout);
    return boardlst::kRunFailed;
  }
}
