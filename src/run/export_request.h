// What an export is asked for on the command line: the boards as data, in which format, and where.
// The command line fills it and the export reads it, so it stands here, below both.
#pragma once

#include <string>
#include <string_view>

namespace boardlst {

enum class ExportFormat { json, csv, dialing };

struct ExportRequest {
  ExportFormat format = ExportFormat::json;
  std::string outputName;        // empty: standard output
  bool keepCallerCodes = false;  // the boards keep callers' codes (see RunOptions)
};

}  // namespace boardlst
