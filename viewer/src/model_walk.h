// Walking a screen model row by row with its pauses, as the terminal and plain forms write it.
#pragma once

#include "screen_model.h"
#include "view_output.h"

namespace boardlst_view {

enum class RowEnd {
  kLineEnd,      // the row is done
  kClearedOpen,  // the list cleared the screen with the cursor still in this row
  kPause,        // the list pauses here; the rest of the row follows after the key
};

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  // Each returns false when writing failed.
  virtual bool clearScreen() = 0;
  virtual bool row(std::span<const Cell> cells, RowEnd end) = 0;
  virtual bool settle() = 0;  // before a pause and at the end: everything so far written out
};

// Calls the writer for every screen and row (clears only when asked); with a pause key, waits at
// each pause, with a row the pause stands in written up to the pause's column.
FormEnd walkModel(const ScreenModel& model, RowWriter& writer, PauseKey* pauseKey, bool clears);

}  // namespace boardlst_view
