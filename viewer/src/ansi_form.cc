// The terminal form of a list.
#include "ansi_form.h"

#include "common/cp437.h"
#include "model_walk.h"

namespace boardlst_view {

using boardlst::appendUtf8;
using boardlst::cp437CodePoint;
namespace {

// Turns a screen model into terminal text. walkModel hands rows and screen clears to an
// AnsiWriter, which collects them in one string and writes it out once it reaches kBuffered bytes,
// or when settle is called.
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kClearAndHome = "\x1b[H\x1b[2J";
constexpr size_t kBuffered = 65536;

class AnsiWriter : public RowWriter {
 public:
  AnsiWriter(OutputStream& out, Status& status, bool trueColour)
      : out_(out), status_(status), trueColour_(trueColour) {}

  bool clearScreen() override {
    line_ += kClearAndHome;
    return line_.size() < kBuffered || flush();
  }

  bool row(std::span<const Cell> cells, RowEnd end) override {
    // False until the first cell, so that cell gets its own sequence even when its colour equals a
    // default-built TextColour.
    bool coloured = false;
    TextColour colour;
    for (const Cell& cell : cells) {
      if (!coloured || colour != cell.colour) {
        line_ += "\x1b[" + ansiColourParameters(cell.colour, trueColour_) + "m";
        colour = cell.colour;
        coloured = true;
      }
      appendUtf8(line_, cp437CodePoint(cell.byte));
    }
    if (coloured)
      line_ += kReset;
    if (end == RowEnd::kLineEnd)
      line_ += '\n';
    // Below the limit nothing is written; at or past it, flush writes everything held, and the
    // write's status decides whether the walk goes on.
    return line_.size() < kBuffered || flush();
  }

  bool settle() override { return flush(); }

 private:
  bool flush() {
    if (line_.empty())
      return true;
    status_ = out_.write(line_);
    line_.clear();
    return status_.ok();
  }

  OutputStream& out_;
  Status& status_;
  const bool trueColour_;
  std::string line_;
};

}  // namespace

FormEnd writeAnsiForm(const ScreenModel& model, OutputStream& out, PauseKey* pauseKey,
                      Status& writeStatus, bool trueColour) {
  AnsiWriter writer(out, writeStatus, trueColour);
  return walkModel(model, writer, pauseKey, true);
}

}  // namespace boardlst_view
