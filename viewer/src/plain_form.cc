// The plain form of a list.
#include "plain_form.h"

#include "charset/cp437.h"

namespace boardlst_view {

using boardlst::appendCp437AsUtf8;

FormEnd writePlainForm(const ListDocument& document, OutputStream& out, PauseKey* pauseKey,
                       Status& writeStatus) {
  std::string line;
  bool lineOpen = false;
  auto flush = [&] {
    if (line.empty())
      return true;
    writeStatus = out.write(line);
    line.clear();
    return writeStatus.ok;
  };
  for (const ListPiece& piece : document.pieces) {
    switch (piece.kind) {
      case PieceKind::kText:
        appendCp437AsUtf8(line, piece.text);
        lineOpen = true;
        break;
      case PieceKind::kLineEnd:
        line += '\n';
        lineOpen = false;
        if (!flush())
          return FormEnd::kWriteFailed;
        break;
      case PieceKind::kClearScreen: break;
      case PieceKind::kPause:
        if (pauseKey != nullptr) {
          if (!flush())
            return FormEnd::kWriteFailed;
          if (!pauseKey->waitForKey())
            return FormEnd::kStopped;
        }
        break;
    }
  }
  if (lineOpen)
    line += '\n';
  return flush() ? FormEnd::kDone : FormEnd::kWriteFailed;
}

}  // namespace boardlst_view
