// The boards read from the answer files until they are written. A row is one board with its
// twelve fields (the twelve columns of the table) and the node whose answer file it came from.
// Row 0 is never used, so rows count from 1 as the boards do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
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

// The most bytes of an answer a board keeps whole, beside the cut text its column shows: enough
// for an internet address or a sentence of description, and a bound on what one caller can make
// the table hold.
inline constexpr std::size_t kWholeAnswerMost = 255;

// The twelve fields of a board, in the order the table keeps them.
enum class BoardField : int {
  bbsName,
  phone,
  software,
  baud,
  flag1,
  flag2,
  flag3,
  flag4,
  info1,
  info2,
  info3,
  info4,
};
inline constexpr int kBoardFields = 12;

// Info field k, 1 to 4.
constexpr BoardField infoField(int k) {
  return static_cast<BoardField>(static_cast<int>(BoardField::info1) + k - 1);
}

// A board as a value that owns its texts: the board the reader is filling, and a whole board
// handed to the table or copied out of it.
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
  // What each answer held beyond its field's width (up to kWholeAnswerMost bytes in all), in
  // field order; empty for an answer that fitted.
  std::array<std::string, kBoardFields> beyondWidth;
  // The node whose answer file the board came from; set when the board is complete.
  std::uint32_t node = 0;

  std::string& field(BoardField f);
  const std::string& field(BoardField f) const;
  std::string& info(int k) { return field(infoField(k)); }
  const std::string& info(int k) const { return field(infoField(k)); }
  // True when none of the twelve fields holds a character (the node is no field).
  bool isEmpty() const;
  // Empties every field; the texts keep their room, so refilling the board allocates nothing.
  void clear();
};

// A board's fields read in place, without copying: from a row of the table or from a
// BoardRecord. Valid while what it looks at stays unchanged.
struct BoardView {
  std::array<std::string_view, kBoardFields> fields{};
  std::array<std::string_view, kBoardFields> beyondWidth{};  // as in BoardRecord
  std::uint32_t node = 0;

  BoardView() = default;
  BoardView(const BoardRecord& board);  // NOLINT: a record is viewed wherever a view is asked for

  std::string_view field(BoardField f) const { return fields[static_cast<std::size_t>(f)]; }
  std::string_view bbsName() const { return field(BoardField::bbsName); }
  std::string_view phone() const { return field(BoardField::phone); }
  std::string_view software() const { return field(BoardField::software); }
  std::string_view baud() const { return field(BoardField::baud); }
  // Flag field k, 1 to 4.
  std::string_view flag(int k) const { return fields[static_cast<std::size_t>(3 + k)]; }
  std::string_view info(int k) const { return field(infoField(k)); }
  bool isEmpty() const;
  BoardRecord copy() const;
  // The answer as the caller gave it (up to kWholeAnswerMost bytes): the field and what was cut.
  std::string wholeAnswer(BoardField f) const;
  // True when the field had to cut its answer.
  bool isCut(BoardField f) const { return !beyondWidth[static_cast<std::size_t>(f)].empty(); }
};

// The widest answer each field keeps, in field order.
inline constexpr std::array<std::size_t, kBoardFields> kFieldWidths = {
    kNameWidth, kPhoneWidth, kSoftwareWidth, kBaudWidth, kFlagWidth, kFlagWidth,
    kFlagWidth, kFlagWidth,  kInfoWidth,     kInfoWidth, kInfoWidth, kInfoWidth};

// Copies n bytes, n below 256, 16 at a time with the last 16 overlapping the ones before (and
// likewise 8 or 4 at a time for fewer): an answer is copied for every answer line, and the
// compiler's own copy of a short text of unknown length starts slowly ("rep movs").
inline void copyShortText(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 < n; i += 16)
      std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// The board the reader fills, one answer at a time. Every field has room for its full width at a
// fixed place in one buffer, so an answer is copied once, into place, and nothing is allocated.
class BoardDraft {
 public:
  BoardDraft() { clear(); }
  // Stores the answer of a field, cut to the field's width, and keeps what the cut took away
  // (up to kWholeAnswerMost bytes of answer in all).
  void set(BoardField f, std::string_view text) {
    auto i = static_cast<std::size_t>(f);
    std::size_t size = text.size() < kFieldWidths[i] ? text.size() : kFieldWidths[i];
    copyShortText(bytes_ + kOffsets[i], text.data(), size);
    sizes_[i] = static_cast<std::uint8_t>(size);
    std::size_t rest = 0;
    if (text.size() > size) {
      rest = (text.size() < kWholeAnswerMost ? text.size() : kWholeAnswerMost) - size;
      std::memcpy(beyondWidth_[i], text.data() + size, rest);
    }
    beyondSizes_[i] = static_cast<std::uint8_t>(rest);
  }
  std::string_view field(BoardField f) const {
    auto i = static_cast<std::size_t>(f);
    return {bytes_ + kOffsets[i], sizes_[i]};
  }
  bool isEmpty() const;
  void clear() {
    sizes_.fill(0);
    beyondSizes_.fill(0);
    node = 0;
  }
  BoardView view() const;

  std::uint32_t node = 0;

  // Where each field's slot begins in the draft's bytes, and where the last one ends.
  static constexpr std::array<std::size_t, kBoardFields + 1> kOffsets = [] {
    std::array<std::size_t, kBoardFields + 1> offsets{};
    for (std::size_t f = 0; f < kBoardFields; ++f)
      offsets[f + 1] = offsets[f] + kFieldWidths[f];
    return offsets;
  }();

  // The table packs a draft by copying each field's slot in whole pieces of 16 bytes (see
  // storeBoardBeingRead), so the last slot is followed by room for the last piece.
  static constexpr std::size_t kPiece = 16;
  static constexpr std::size_t pieceBytes(std::size_t width) {
    return (width + kPiece - 1) / kPiece * kPiece;
  }

 private:
  friend class RecordTable;  // packs the draft straight from its slots

  std::array<std::uint8_t, kBoardFields> sizes_;
  char bytes_[kOffsets[kBoardFields] + kPiece] = {};
  // What each answer held beyond its width; rarely anything, so kept apart from the slots.
  std::array<std::uint8_t, kBoardFields> beyondSizes_;
  char beyondWidth_[kBoardFields][kWholeAnswerMost] = {};
};

class RecordTable;

// A row copied out as a value; assigning a whole board to it stores that board in the row.
// Changing one of its fields changes the copy only: the reader fills boardBeingRead() instead.
class RecordRow : public BoardRecord {
 public:
  RecordRow(RecordTable& table, std::size_t index, BoardRecord board)
      : BoardRecord(std::move(board)), table_(table), index_(index) {}
  RecordRow& operator=(const BoardRecord& board);

 private:
  RecordTable& table_;
  std::size_t index_;
};

// The rows are packed one after the other into large blocks of bytes: the node number, the
// twelve lengths (one byte each when short) and the texts, with nothing between them, then what
// the cut answers held beyond their widths (a count, and for each a field number, a length and
// the bytes; most boards have a count of 0). A row is a pointer to its packed bytes, so growing
// the table while a sorted run collects allocates only a new block now and then, and putting the
// rows in their sorted order moves pointers, never texts. The blocks are freed together with the
// table.
class RecordTable {
 public:
  RecordTable();
  RecordTable(const RecordTable&) = delete;
  RecordTable& operator=(const RecordTable&) = delete;

  // The board the reader fills field by field until it ends; it is no row yet.
  BoardDraft& boardBeingRead() { return boardBeingRead_; }
  const BoardDraft& boardBeingRead() const { return boardBeingRead_; }
  // Stores the board being read as row index and empties it for the next board.
  void storeBoardBeingRead(std::size_t index);

  // The board of a row, read in place. A row never stored is empty.
  BoardView board(std::size_t index) const;
  // One field of a row, read in place.
  std::string_view field(std::size_t index, BoardField f) const;
  // Asks the processor to fetch a row's bytes early, for a pass over rows in a scattered order.
  void prefetch(std::size_t index) const {
    const char* packed = rows_[index];
    if (packed != nullptr) {
      __builtin_prefetch(packed);
      __builtin_prefetch(packed + 64);
      __builtin_prefetch(packed + 128);
    }
  }
  // Stores a whole board as row index, adding empty rows up to it when needed.
  void store(std::size_t index, const BoardRecord& board);

  // The board of a row as a value (see RecordRow).
  RecordRow row(std::size_t index) { return {*this, index, board(index).copy()}; }
  BoardRecord row(std::size_t index) const { return board(index).copy(); }

  // Exchanges two rows whole, so a board never loses its own fields.
  void exchange(std::size_t a, std::size_t b);
  // Row p takes the board of row order[p], for p from 1 to order.size() - 1; order must be a
  // permutation of those rows.
  void reorder(const std::vector<std::uint32_t>& order);
  // Rows 0 to rowCount() - 1 exist; the ones above hold nothing.
  std::size_t rowCount() const { return rows_.size(); }
  // The bytes the packed rows take, blocks and row pointers together.
  std::size_t bytesUsed() const;

 private:
  // Room for count more bytes, in the current block or a new one, followed by at least slack
  // bytes that are not given out yet (they may be written over; the next row takes them).
  char* allocate(std::size_t count, std::size_t slack = 0);
  void store(std::size_t index, const BoardView& board);

  std::vector<const char*> rows_;  // rows_[index]: the row's packed bytes, or null when empty
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockBytes_ = 0;  // bytes in all blocks
  char* free_ = nullptr;        // the unused end of the current block
  std::size_t room_ = 0;
  BoardDraft boardBeingRead_;
};

}  // namespace boardlst
