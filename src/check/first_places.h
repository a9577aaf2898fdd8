// Where each board was first met, for the finding of a board listed twice: a table of the 64-bit
// hashes of the boards' names and phones, 16 bytes a slot and no allocation a board. A million
// different boards take 32 MB (48 MB for the moment the table grows), where a standard hash map
// took 53 MB and most of the run's time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boardlst {

struct BoardPlace {
  std::size_t answerFile = 0;  // the index of its answer file in the run's
  std::uint64_t line = 0;
};

class FirstPlaces {
 public:
  // Adds key with place and returns true, or, when key was added before, returns false and sets
  // first to where it was.
  bool addFirst(std::uint64_t key, BoardPlace place, BoardPlace& first);
  // Lets go of the table.
  void clear() {
    std::vector<Slot>().swap(slots_);
    used_ = 0;
  }

 private:
  struct Slot {
    std::uint64_t key = 0;  // 0: empty (a key of 0 is taken as 1)
    std::uint64_t place = 0;
  };

  void grow();

  std::vector<Slot> slots_;  // 2^bits_ of them, at most three quarters used
  int bits_ = 0;
  std::size_t used_ = 0;
};

}  // namespace boardlst
