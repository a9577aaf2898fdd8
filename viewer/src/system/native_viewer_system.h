// The viewer's operating-system layer for the system it was built for; main picks it here and
// nowhere else.
#pragma once

#include <string_view>
#include <vector>

#ifdef _WIN32
#include "system/windows_viewer_system.h"
#else
#include "system/posix_viewer_system.h"
#endif

namespace boardlst_view {

#ifdef _WIN32
using NativeViewerSystem = WindowsViewerSystem;
#else
using NativeViewerSystem = PosixViewerSystem;

inline void writeStandardError(std::string_view text) {
  FdOutput(2).write(text);
}
#endif

// The command line's arguments, each as the bytes of its name (UTF-8 on Windows).
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace boardlst_view
