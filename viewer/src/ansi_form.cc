// The terminal form of a list.
#include "ansi_form.h"

#include "charset/cp437.h"

namespace boardlst_view {

using boardlst::appendCp437AsUtf8;

namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kClearAndHome = "\x1b[H\x1b[2J";

class AnsiWriter {
 public:
  AnsiWriter(OutputStream& out, Status& status) : out_(out), status_(status) {}

  void text(const ListPiece& piece) {
    if (!coloured_ || colour_ != piece.colour) {
      line_ += "\x1b[" + ansiColourParameters(piece.colour) + "m";
      colour_ = piece.colour;
      coloured_ = true;
    }
    appendCp437AsUtf8(line_, piece.text);
    lineOpen_ = true;
  }

  bool endLine() {
    endColour();
    line_ += '\n';
    lineOpen_ = false;
    return flush();
  }

  bool clearScreen() {
    endColour();
    line_ += kClearAndHome;
    lineOpen_ = false;
    return flush();
  }

  // Everything so far is on the screen, in the terminal's own colours, before a pause.
  bool settle() {
    endColour();
    return flush();
  }

  // The end of the list: a last line without line end is ended, and the colour is reset.
  bool finish() { return lineOpen_ ? endLine() : settle(); }

 private:
  void endColour() {
    if (coloured_)
      line_ += kReset;
    coloured_ = false;
  }

  bool flush() {
    if (line_.empty())
      return true;
    status_ = out_.write(line_);
    line_.clear();
    return status_.ok;
  }

  OutputStream& out_;
  Status& status_;
  std::string line_;
  TextColour colour_;
  bool coloured_ = false;
  bool lineOpen_ = false;
};

}  // namespace

FormEnd writeAnsiForm(const ListDocument& document, OutputStream& out, PauseKey* pauseKey,
                      Status& writeStatus) {
  AnsiWriter writer(out, writeStatus);
  for (const ListPiece& piece : document.pieces) {
    bool written = true;
    switch (piece.kind) {
      case PieceKind::kText: writer.text(piece); break;
      case PieceKind::kLineEnd: written = writer.endLine(); break;
      case PieceKind::kClearScreen: written = writer.clearScreen(); break;
      case PieceKind::kPause:
        if (pauseKey != nullptr) {
          if (!writer.settle())
            return FormEnd::kWriteFailed;
          if (!pauseKey->waitForKey()) {
            return FormEnd::kStopped;
          }
        }
        break;
    }
    if (!written)
      return FormEnd::kWriteFailed;
  }
  return writer.finish() ? FormEnd::kDone : FormEnd::kWriteFailed;
}

}  // namespace boardlst_view
