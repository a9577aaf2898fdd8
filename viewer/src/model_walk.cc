// Walking a screen model row by row with its pauses.
#include "model_walk.h"

#include <algorithm>

namespace boardlst_view {

FormEnd walkModel(const ScreenModel& model, RowWriter& writer, PauseKey* pauseKey, bool clears) {
  size_t nextPause = 0;
  FormEnd end = FormEnd::kDone;
  auto wait = [&] {
    if (pauseKey == nullptr)
      return true;
    if (!writer.settle()) {
      end = FormEnd::kWriteFailed;
      return false;
    }
    if (!pauseKey->waitForKey()) {
      end = FormEnd::kStopped;
      return false;
    }
    return true;
  };
  // Whether the next pause stands before the end of the given row (at its start when it stood
  // in a row that is not there: the cursor moved on without writing).
  auto pauseIn = [&](size_t screen, size_t row) {
    if (nextPause == model.pauses.size())
      return false;
    const PausePoint& pause = model.pauses[nextPause];
    return pause.screen < screen || (pause.screen == screen && pause.row <= row);
  };
  for (size_t s = 0; s < model.screens.size(); ++s) {
    const Screen& screen = model.screens[s];
    if (clears && screen.startsWithClear && !writer.clearScreen())
      return FormEnd::kWriteFailed;
    for (size_t r = 0; r < screen.rowCount(); ++r) {
      const std::span<const Cell> cells = screen.row(r);
      size_t from = 0;
      while (pauseIn(s, r)) {
        const PausePoint& pause = model.pauses[nextPause++];
        const size_t column =
            pause.screen == s && pause.row == r ? std::min(pause.column, cells.size()) : 0;
        if (pauseKey != nullptr && column > from) {
          if (!writer.row(cells.subspan(from, column - from), RowEnd::kPause))
            return FormEnd::kWriteFailed;
          from = column;
        }
        if (!wait())
          return end;
      }
      const bool open =
          screen.lastRowOpen && r + 1 == screen.rowCount() && s + 1 < model.screens.size();
      if (!writer.row(cells.subspan(from), open ? RowEnd::kClearedOpen : RowEnd::kLineEnd))
        return FormEnd::kWriteFailed;
    }
  }
  while (nextPause < model.pauses.size()) {
    ++nextPause;
    if (!wait())
      return end;
  }
  return writer.settle() ? FormEnd::kDone : FormEnd::kWriteFailed;
}

}  // namespace boardlst_view
