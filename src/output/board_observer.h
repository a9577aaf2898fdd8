// Something that wants every board of the list as it is written, in the list's order, e.g. the
// export, which runs the list's steps with the list itself switched off.
#pragma once

#include <cstdint>

namespace boardlst {

struct BoardRecord;

class BoardObserver {
 public:
  virtual ~BoardObserver() = default;
  // The board whose record line is being written; position counts the list's boards from 1.
  virtual void boardWritten(const BoardRecord& board, std::int64_t position) = 0;
};

}  // namespace boardlst
