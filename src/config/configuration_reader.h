// Reading boardlst.cfg: 23 positional lines, each meaning only what its line number gives it.
#pragma once

#include <string_view>

namespace boardlst {

struct RunState;
struct Settings;

inline constexpr std::string_view kConfigurationFileName = "boardlst.cfg";
inline constexpr std::size_t kFlagNamesMaxLength = 34;

// Fills the settings from boardlst.cfg in the current directory, then the flag letter header.
// A missing or short file leaves the settings of the lines it lacks at their defaults. The file
// stays open until the run closes all files.
void readConfiguration(RunState& run);

// The four flag names, as written and joined, fit the legend line: at most 34 characters.
bool flagNamesFit(const Settings& settings);
// Their length together.
std::size_t flagNamesLength(const Settings& settings);

}  // namespace boardlst
