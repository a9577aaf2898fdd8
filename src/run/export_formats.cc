// Export formats by name; see export_formats.h.
#include "run/export_formats.h"

namespace boardlst {

bool exportFormatNamed(std::string_view name, ExportFormat& format) {
  for (const ExportFormatRow& row : kExportFormats) {
    if (row.name == name) {
      format = row.format;
      return true;
    }
  }
  return false;
}

}  // namespace boardlst
