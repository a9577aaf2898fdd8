// The characters that end a directory in a path the operator writes: "/" everywhere, and "\" as
// well on Windows, where DOS spelled paths that way.
#pragma once

#include <string_view>

namespace boardlst {

#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

}  // namespace boardlst
