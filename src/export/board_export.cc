// Export formats; see board_export.h.
#include "export/board_export.h"

#include "export/csv_export.h"
#include "export/dialing_export.h"
#include "export/export_target.h"
#include "export/json_export.h"

namespace boardlst {
namespace {
// Output is held until 64 KiB has gathered, so the target sees few large writes instead of one per
// board.
constexpr std::size_t kFlushThreshold = 64 * 1024;
}  // namespace

void BoardExport::emit(std::string_view bytes) {
  pending_.append(bytes);
  // The test comes after the append, so a write can exceed the threshold: 60 KiB held plus 10 KiB
  // appended goes out as 70 KiB at once.
  if (pending_.size() >= kFlushThreshold) {
    target_.write(pending_);
    pending_.clear();
  }
}

void BoardExport::end() {
  // The format's closing bytes are emitted first so they leave in the same final write as whatever
  // is still held.
  writeEnd();
  target_.write(pending_);
  pending_.clear();
}

std::unique_ptr<BoardExport> makeBoardExport(ExportFormat format, const Settings& settings,
                                             ExportTarget& target) {
  if (format == ExportFormat::csv)
    return std::make_unique<CsvExport>(settings, target);
  if (format == ExportFormat::dialing)
    return std::make_unique<DialingExport>(settings, target);
  // Any format other than csv and dialing gets JSON.
  return std::make_unique<JsonExport>(settings, target);
}

}  // namespace boardlst
