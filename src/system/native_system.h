// The file system and console of the system the program was built for; main picks them here and
// nowhere else.
#pragma once

#include <cstdio>

#ifdef _WIN32
#include "system/windows_console.h"
#include "system/windows_file_system.h"
#else
#include <unistd.h>

#include "base/terminal_console.h"
#include "system/posix_file_system.h"
#endif

namespace boardlst {

#ifdef _WIN32
using NativeFileSystem = WindowsFileSystem;

class NativeConsole : public WindowsConsole {
 public:
  NativeConsole() : WindowsConsole(stdout) {}
};

// Screen output and messages are bytes, exactly as on other systems.
inline void prepareStandardStreams() {
  useBinaryStandardStreams();
}
#else
using NativeFileSystem = PosixFileSystem;

class NativeConsole : public TerminalConsole {
 public:
  NativeConsole() : TerminalConsole(stdout, ::isatty(STDOUT_FILENO) == 1) {}
};

inline void prepareStandardStreams() {
  handleProgramSignals();
}
#endif

}  // namespace boardlst
