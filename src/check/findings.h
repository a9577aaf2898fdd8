// The findings about what a run read: each one a mistake that gives a list the operator almost
// certainly did not mean, or makes the run fail, with the file and line it is in and what to do
// about it. --check reports every one; a run warns of the same ones, a few of each kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "run/run_warnings.h"

namespace boardlst {

class Observations;

struct Finding {
  FindingKind kind = FindingKind::configurationMissing;
  std::string place;  // the file, and the line where there is one: "boardlst.cfg line 23"
  std::string text;   // what is wrong, then what to do
};

// Where findings go as they are made, when they are not kept.
using FindingSink = std::function<void(const Finding&)>;

// Findings as they are made, each kept up to a number of each kind (a run of a million boards
// with one slip each must not keep a million lines) and every one counted. With a sink, every
// finding goes there as it is made, and none is kept.
class FindingList {
 public:
  explicit FindingList(std::size_t keptOfEachKind = std::numeric_limits<std::size_t>::max(),
                       FindingSink sink = nullptr)
      : keptOfEachKind_(keptOfEachKind), sink_(std::move(sink)) {}

  void add(FindingKind kind, std::string place, std::string text);
  // True when a finding of kind would be kept: a caller may skip building its text when not.
  bool keeps(FindingKind kind) const {
    return sink_ || keptCounts_[static_cast<std::size_t>(kind)] < keptOfEachKind_;
  }
  void count(FindingKind kind) { ++counts_[static_cast<std::size_t>(kind)]; }

  const std::vector<Finding>& kept() const { return kept_; }
  std::uint64_t countOf(FindingKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  std::uint64_t total() const;
  // Adds other's findings and counts after this list's.
  void append(const FindingList& other);

 private:
  std::size_t keptOfEachKind_;
  FindingSink sink_;
  std::vector<Finding> kept_;
  std::array<std::uint64_t, kFindingKindCount> counts_{};
  std::array<std::uint64_t, kFindingKindCount> keptCounts_{};
};

// Every finding, in the order of the files: configuration, answer files, boards, advertisements;
// up to keptOfEachKind of each kind kept (the boards' findings were made as the boards came, up to
// the number the observations were made to keep).
FindingList findingsOf(const Observations& seen,
                       std::size_t keptOfEachKind = std::numeric_limits<std::size_t>::max());
// The findings before the boards' (configuration, answer files) and after them (advertisements,
// publishing), each kept whole: together with the boards' they are findingsOf's.
FindingList findingsBeforeBoards(const Observations& seen);
FindingList findingsAfterBoards(const Observations& seen);

// "warning: " + place + ": " + text: one line of the report, and (behind "boardlst: ") of
// standard error.
std::string warningLine(const Finding& finding);

}  // namespace boardlst
