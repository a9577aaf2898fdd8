// Reading boardlst.cfg: 23 positional lines, each meaning only what its line number gives it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace boardlst {

class FileSystem;
class RunObserver;
class TextReader;

inline constexpr std::string_view kConfigurationFileName = "boardlst.cfg";
// The lines the reader looks at; anything after them is never read.
inline constexpr int kConfigurationLines = 23;
inline constexpr std::size_t kFlagNamesMaxLength = 34;

// The settings of boardlst.cfg in the current directory, with the flag letter header. A missing
// or short file leaves the settings of the lines it lacks at their defaults. file is the reader
// the run keeps for the configuration: it stays open until the run closes all files. The
// observer, when there is one, is told each line and how the reading ended.
Settings readConfiguration(FileSystem& fileSystem, TextReader& file, RunObserver* observer);

// The four flag names, as written and joined, fit the legend line: at most 34 characters.
bool flagNamesFit(const Settings& settings);
// Their length together.
std::size_t flagNamesLength(const Settings& settings);
// What the run shows when they do not fit, in the host board's own words, spelling and all.
std::string flagNamesTooLongLine();

}  // namespace boardlst
