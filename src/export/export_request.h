// What an export is asked for on the command line: the boards as data, in which format, and where.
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

// The format of a name as the command line gives it ("json", "csv", "dialing"); false for any
// other.
bool exportFormatNamed(std::string_view name, ExportFormat& format);

}  // namespace boardlst
