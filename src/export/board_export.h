// An export format: given the list's settings first, then every board of the list in its order,
// it writes the boards as data to its target, a piece at a time so no export holds the whole
// list in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/run_observer.h"
#include "run/export_request.h"

namespace boardlst {

class ExportTarget;
struct Settings;

class BoardExport : public RunObserver {
 public:
  BoardExport(const Settings& settings, ExportTarget& target)
      : settings_(settings), target_(target) {}
  ~BoardExport() override = default;

  // Before the first board: the header of the data.
  virtual void begin() = 0;
  // After the last board; writes out everything still held.
  void end();

 protected:
  // The last bytes, after every board.
  virtual void writeEnd() = 0;
  void emit(std::string_view bytes);
  const Settings& settings() const { return settings_; }

 private:
  const Settings& settings_;
  ExportTarget& target_;
  std::string pending_;
};

std::unique_ptr<BoardExport> makeBoardExport(ExportFormat format, const Settings& settings,
                                             ExportTarget& target);

}  // namespace boardlst
