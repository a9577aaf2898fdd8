// The head of the list file: rules, title, the optional sorted-by line, the flag legend and the
// column header. The legend and column header are written again as page headers.
#pragma once

#include <string>

namespace boardlst {

struct ListWriter;
struct Settings;

inline constexpr std::size_t kListWidth = 77;

std::string ruleLine(const Settings& settings);
std::string titleLine(const Settings& settings);
std::string sortedByLine(const Settings& settings);
std::string legendLine(const Settings& settings);
std::string columnHeaderLine(const Settings& settings);

// Opens boardlst.lst for appending; the run removed the old one, so this creates it.
void openListFile(ListWriter& list);

// Builds the header texts into the list writer and writes the header block.
void writeListHeader(ListWriter& list);

}  // namespace boardlst
