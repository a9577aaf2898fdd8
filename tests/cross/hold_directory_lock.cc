// Test helper of the Windows build: holds the directory lock of a list as a boardlst run does,
// for a while, so that a test can start a real run against it. Prints "held PID" once it holds
// the lock, and "busy" when another process does.
// usage: hold_directory_lock LIST MILLISECONDS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "system/windows_file_system.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: hold_directory_lock LIST MILLISECONDS\n", stderr);
    return 2;
  }
  boardlst::WindowsFileSystem files;
  std::unique_ptr<boardlst::FileLock> lock;
  if (!files.lockDirectory(argv[1], 0, lock).ok()) {
    std::puts("busy");
    return 1;
  }
  std::printf("held %lu\n", GetCurrentProcessId());
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(std::atoi(argv[2])));
  return 0;
}
