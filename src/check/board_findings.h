// The findings about single boards, made as each board is taken, so a run of a million boards
// needs neither the boards kept nor their findings: only the first few of each kind and a count.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "check/findings.h"
#include "check/first_places.h"

namespace boardlst {

struct BoardAddress;
struct BoardSeen;
struct CodesRemoved;
class Observations;

class BoardFindings {
 public:
  BoardFindings(std::size_t keptOfEachKind, FindingSink sink)
      : list_(keptOfEachKind, std::move(sink)) {}

  // board: a board just taken; seen: what was read before it (its answer file, the settings).
  void take(const BoardSeen& board, const Observations& seen);
  // A field's tag came a second time before the board was ended: the board before has not ended.
  void fieldAgain(const Observations& seen, std::size_t answerFile, std::uint64_t line,
                  std::string_view tag, std::string_view firstName);
  const FindingList& findings() const { return list_; }
  // The last board was taken: what was kept to find boards listed twice is let go.
  void boardsEnded() { firstPlaces_.clear(); }

 private:
  // True when a finding of kind is to be made (the list keeps it); else it is counted.
  bool wanted(FindingKind kind);
  void addCuts(const BoardSeen& board, const BoardAddress& address, const Observations& seen);

  FindingList list_;
  // Each board's name and phone, hashed, with where it was first: a board listed twice.
  FirstPlaces firstPlaces_;
};

// A code taken out of an answer or the end of an answer cut, visible, its start alone when it is
// long.
std::string shownStart(const std::string& text);

// "ANSWER05.001 line 12"
std::string answerPlace(const Observations& seen, std::size_t answerFile, std::uint64_t line);

}  // namespace boardlst
