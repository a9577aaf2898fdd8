// The boards read from the answer files until they are written. Each row is one BoardRecord: the
// twelve columns of the table are its fields. Row 0 is never used, so rows count from 1 as the
// boards do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace boardlst {

// The most characters a field keeps of its answer; the record line's layout relies on them.
inline constexpr std::size_t kNameWidth = 24;
inline constexpr std::size_t kPhoneWidth = 12;
inline constexpr std::size_t kSoftwareWidth = 18;
inline constexpr std::size_t kBaudWidth = 5;
inline constexpr std::size_t kFlagWidth = 1;
inline constexpr std::size_t kInfoWidth = 69;
inline constexpr int kInfoFields = 4;

struct BoardRecord {
  std::string bbsName;
  std::string phone;
  std::string software;
  std::string baud;
  std::string flag1;
  std::string flag2;
  std::string flag3;
  std::string flag4;
  std::string info1;
  std::string info2;
  std::string info3;
  std::string info4;
  // The node whose answer file the board came from; set when the board is complete.
  std::uint32_t node = 0;

  // Info field k, 1 to 4.
  std::string& info(int k);
  const std::string& info(int k) const;
  // True when none of the twelve fields holds a character (the node is no field).
  bool isEmpty() const;
  // Empties every field; the texts keep their room, so refilling the row allocates nothing.
  void clear();
};

// The records live in blocks that never move, filled in the order the boards arrive; a row is an
// index into them. Growing the table while a sorted run collects, and putting the rows in their
// sorted order, move indexes instead of twelve texts per board, and the records are freed block
// by block in the order they were made.
class RecordTable {
 public:
  // Room for 400 boards at the start; the table grows when a sorted run collects more.
  static constexpr std::size_t kInitialRows = 401;

  RecordTable();

  // The reader asks for its row at every answer line, so the usual case is kept inline.
  BoardRecord& row(std::size_t index) {
    return index < slots_.size() ? record(slots_[index]) : grow(index);
  }
  const BoardRecord& row(std::size_t index) const;
  // Exchanges two rows whole, so a board never loses its own fields.
  void exchange(std::size_t a, std::size_t b) { std::swap(slots_.at(a), slots_.at(b)); }
  // Row p takes the board of row order[p], for p from 1 to order.size() - 1; order must be a
  // permutation of those rows.
  void reorder(const std::vector<std::uint32_t>& order);
  std::size_t rowCount() const { return slots_.size(); }

 private:
  static constexpr std::size_t kBlockRecords = 1024;

  // Adds rows up to index and returns that one.
  BoardRecord& grow(std::size_t index);

  BoardRecord& record(std::uint32_t slot) const {
    return blocks_[slot / kBlockRecords][slot % kBlockRecords];
  }

  std::vector<std::unique_ptr<BoardRecord[]>> blocks_;
  std::vector<std::uint32_t> slots_;  // slots_[row]: where the row's record is
};

}  // namespace boardlst
