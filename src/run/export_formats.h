// The export formats, one row each: the name the command line takes and what the format gives.
// --help, the parser and the documents (checked by a test) all read this table, so a new format
// is a row here and a writer in makeBoardExport.
#pragma once

#include <string>
#include <string_view>

#include "run/export_request.h"

namespace boardlst {

struct ExportFormatRow {
  ExportFormat format;
  std::string_view name;     // as given after --export
  std::string_view summary;  // one line for --help and the documents
};

inline constexpr ExportFormatRow kExportFormats[] = {
    {ExportFormat::json, "json", "one JSON object: the list's texts and one object per board"},
    {ExportFormat::csv, "csv", "RFC 4180: a header row, then one row per board"},
    {ExportFormat::dialing, "dialing",
     "a terminal program's dialing directory: an INI file, one section per board"},
};

// The names joined with sep: "json|csv", "json or csv".
inline std::string exportFormatNames(std::string_view sep, std::string_view lastSep) {
  std::string names;
  std::size_t count = std::size(kExportFormats);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0)
      names += i + 1 == count ? lastSep : sep;
    names += kExportFormats[i].name;
  }
  return names;
}

// The format of a name as the command line gives it (a name of the table); false for any other.
bool exportFormatNamed(std::string_view name, ExportFormat& format);

}  // namespace boardlst
