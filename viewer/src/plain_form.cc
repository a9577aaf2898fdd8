// The plain form of a list.
#include "plain_form.h"

#include "common/cp437.h"
#include "model_walk.h"

namespace boardlst_view {

using boardlst::appendUtf8;
using boardlst::cp437CodePoint;
namespace {

class PlainWriter : public RowWriter {
 public:
  PlainWriter(OutputStream& out, Status& status) : out_(out), status_(status) {}

  bool clearScreen() override { return true; }

  // A row the clear left open is ended too: the next screen's text starts a line of its own.
  bool row(std::span<const Cell> cells, RowEnd end) override {
    for (const Cell& cell : cells)
      appendUtf8(text_, cp437CodePoint(cell.byte));
    if (end != RowEnd::kPause)
      text_ += '\n';
    return text_.size() < 65536 || settle();
  }

  bool settle() override {
    if (text_.empty())
      return true;
    status_ = out_.write(text_);
    text_.clear();
    return status_.ok();
  }

 private:
  OutputStream& out_;
  Status& status_;
  std::string text_;
};

}  // namespace

FormEnd writePlainForm(const ScreenModel& model, OutputStream& out, PauseKey* pauseKey,
                       Status& writeStatus) {
  PlainWriter writer(out, writeStatus);
  return walkModel(model, writer, pauseKey, false);
}

}  // namespace boardlst_view
