// The record table; see record_table.h.
#include "intake/record_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace boardlst {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
// A length below this takes one byte; a longer one (never one the reader stores) is this byte and
// four more.
constexpr unsigned char kLongLength = 255;
constexpr std::size_t kNodeBytes = sizeof(std::uint32_t);

// A length of what lies beyond a width: one byte, as the draft keeps it.
std::size_t beyondSize(std::string_view rest) {
  return rest.size() < kWholeAnswerMost ? rest.size() : kWholeAnswerMost;
}

std::size_t packedSize(const BoardView& board) {
  std::size_t size = kNodeBytes + 1;
  for (std::string_view text : board.fields)
    size += (text.size() < kLongLength ? 1 : 5) + text.size();
  for (std::string_view rest : board.beyondWidth)
    size += rest.empty() ? 0 : 2 + beyondSize(rest);
  return size;
}

// Packs what the cut answers held beyond their widths at to; returns where it ends.
template <typename Rests, typename SizeOf>
char* packBeyondWidth(char* to, const Rests& rests, SizeOf sizeOf) {
  char* count = to++;
  *count = 0;
  for (std::size_t f = 0; f < kBoardFields; ++f) {
    std::size_t size = sizeOf(f);
    if (size == 0)
      continue;
    ++*count;
    *to++ = static_cast<char>(f);
    *to++ = static_cast<char>(size);
    std::memcpy(to, &rests[f][0], size);
    to += size;
  }
  return to;
}

// Reads what packBeyondWidth wrote at at into view.
void unpackBeyondWidth(const char* at, BoardView& view) {
  auto count = static_cast<unsigned char>(*at++);
  for (unsigned i = 0; i < count; ++i) {
    auto f = static_cast<unsigned char>(at[0]);
    auto size = static_cast<unsigned char>(at[1]);
    view.beyondWidth[f] = {at + 2, size};
    at += 2 + size;
  }
}

void pack(const BoardView& board, char* to) {
  std::memcpy(to, &board.node, kNodeBytes);
  to += kNodeBytes;
  for (std::string_view text : board.fields) {
    if (text.size() < kLongLength) {
      *to++ = static_cast<char>(text.size());
    } else {
      auto size = static_cast<std::uint32_t>(text.size());
      *to++ = static_cast<char>(kLongLength);
      std::memcpy(to, &size, sizeof size);
      to += sizeof size;
    }
  }
  for (std::string_view text : board.fields) {
    if (!text.empty())
      std::memcpy(to, text.data(), text.size());
    to += text.size();
  }
  packBeyondWidth(to, board.beyondWidth,
                  [&](std::size_t f) { return beyondSize(board.beyondWidth[f]); });
}

// Reads the packed lengths from at on; returns where the texts begin.
const char* unpackLengths(const char* at, std::size_t (&sizes)[kBoardFields]) {
  for (std::size_t& size : sizes) {
    auto first = static_cast<unsigned char>(*at++);
    if (first != kLongLength) {
      size = first;
    } else {
      std::uint32_t longSize;
      std::memcpy(&longSize, at, sizeof longSize);
      at += sizeof longSize;
      size = longSize;
    }
  }
  return at;
}

}  // namespace

std::string& BoardRecord::field(BoardField f) {
  return const_cast<std::string&>(static_cast<const BoardRecord&>(*this).field(f));
}

const std::string& BoardRecord::field(BoardField f) const {
  switch (f) {
    case BoardField::bbsName: return bbsName;
    case BoardField::phone: return phone;
    case BoardField::software: return software;
    case BoardField::baud: return baud;
    case BoardField::flag1: return flag1;
    case BoardField::flag2: return flag2;
    case BoardField::flag3: return flag3;
    case BoardField::flag4: return flag4;
    case BoardField::info1: return info1;
    case BoardField::info2: return info2;
    case BoardField::info3: return info3;
    case BoardField::info4: break;
  }
  return info4;
}

bool BoardRecord::isEmpty() const {
  return BoardView(*this).isEmpty();
}

void BoardRecord::clear() {
  for (int f = 0; f < kBoardFields; ++f)
    field(static_cast<BoardField>(f)).clear();
  for (std::string& rest : beyondWidth)
    rest.clear();
  node = 0;
}

BoardView::BoardView(const BoardRecord& board) : node(board.node) {
  for (int f = 0; f < kBoardFields; ++f) {
    fields[static_cast<std::size_t>(f)] = board.field(static_cast<BoardField>(f));
    beyondWidth[static_cast<std::size_t>(f)] = board.beyondWidth[static_cast<std::size_t>(f)];
  }
}

bool BoardView::isEmpty() const {
  return std::all_of(fields.begin(), fields.end(), [](std::string_view t) { return t.empty(); });
}

BoardRecord BoardView::copy() const {
  BoardRecord board;
  for (int f = 0; f < kBoardFields; ++f)
    board.field(static_cast<BoardField>(f)) = field(static_cast<BoardField>(f));
  for (std::size_t f = 0; f < kBoardFields; ++f)
    board.beyondWidth[f] = beyondWidth[f];
  board.node = node;
  return board;
}

std::string BoardView::wholeAnswer(BoardField f) const {
  std::string whole(field(f));
  whole += beyondWidth[static_cast<std::size_t>(f)];
  return whole;
}

bool BoardDraft::isEmpty() const {
  return std::all_of(sizes_.begin(), sizes_.end(), [](std::uint8_t size) { return size == 0; });
}

BoardView BoardDraft::view() const {
  BoardView view;
  for (std::size_t f = 0; f < kBoardFields; ++f) {
    view.fields[f] = {bytes_ + kOffsets[f], sizes_[f]};
    view.beyondWidth[f] = {beyondWidth_[f], beyondSizes_[f]};
  }
  view.node = node;
  return view;
}

RecordRow& RecordRow::operator=(const BoardRecord& board) {
  table_.store(index_, board);
  BoardRecord::operator=(board);
  return *this;
}

RecordTable::RecordTable() : rows_(1) {}

char* RecordTable::allocate(std::size_t count, std::size_t slack) {
  if (count + slack > room_) {
    std::size_t size = std::max(kBlockBytes, count + slack);
    // Left as it comes: every byte is written before it is read, and clearing a block would
    // touch all its pages up front, a cost a run of a few boards notices.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    blockBytes_ += size;
    free_ = blocks_.back().get();
    room_ = size;
  }
  char* at = free_;
  free_ += count;
  room_ -= count;
  return at;
}

void RecordTable::store(std::size_t index, const BoardRecord& board) {
  store(index, BoardView(board));
}

void RecordTable::store(std::size_t index, const BoardView& view) {
  if (index >= rows_.size())
    rows_.resize(index + 1);
  if (view.isEmpty() && view.node == 0) {
    rows_[index] = nullptr;
    return;
  }
  char* packed = allocate(packedSize(view));
  pack(view, packed);
  rows_[index] = packed;
}

namespace {

// The texts of a draft packed one after the other from text on. Each slot is copied in whole
// pieces of 16 bytes, a number known for each field, and the next text starts where this one's
// size ends, writing over what the pieces brought beyond it: no copy depends on a text's length,
// and a sorted run packs every board it collects.
template <std::size_t... F>
void packTexts(char* text, const char* slots, const std::uint8_t* sizes,
               std::index_sequence<F...>) {
  ((std::memcpy(text, slots + BoardDraft::kOffsets[F], BoardDraft::pieceBytes(kFieldWidths[F])),
    text += sizes[F]),
   ...);
}

constexpr std::size_t kMostPieceBytes = BoardDraft::pieceBytes(kInfoWidth);
static_assert(BoardDraft::kOffsets[kBoardFields - 1] + kMostPieceBytes <=
              BoardDraft::kOffsets[kBoardFields] + BoardDraft::kPiece);

}  // namespace

void RecordTable::storeBoardBeingRead(std::size_t index) {
  // Every draft field is shorter than kLongLength, so its lengths are packed as they are kept.
  static_assert(kInfoWidth < kLongLength && kNameWidth < kLongLength);
  static_assert(kInfoWidth == *std::max_element(kFieldWidths.begin(), kFieldWidths.end()));
  const BoardDraft& draft = boardBeingRead_;
  std::size_t textBytes = 0;
  for (std::uint8_t size : draft.sizes_)
    textBytes += size;
  std::size_t beyondBytes = 1;
  for (std::uint8_t size : draft.beyondSizes_)
    beyondBytes += size == 0 ? 0 : 2 + std::size_t{size};
  if (index >= rows_.size())
    rows_.resize(index + 1);
  // The last text's pieces may reach beyond the row, into room the next row takes (or into the
  // room of what lies beyond the widths, written after them).
  char* packed = allocate(kNodeBytes + kBoardFields + textBytes + beyondBytes, kMostPieceBytes);
  rows_[index] = packed;
  std::memcpy(packed, &draft.node, kNodeBytes);
  std::memcpy(packed + kNodeBytes, draft.sizes_.data(), kBoardFields);
  char* texts = packed + kNodeBytes + kBoardFields;
  packTexts(texts, draft.bytes_, draft.sizes_.data(), std::make_index_sequence<kBoardFields>());
  packBeyondWidth(texts + textBytes, draft.beyondWidth_,
                  [&](std::size_t f) { return std::size_t{draft.beyondSizes_[f]}; });
  boardBeingRead_.clear();
}

BoardView RecordTable::board(std::size_t index) const {
  BoardView view;
  const char* packed = index < rows_.size() ? rows_[index] : nullptr;
  if (packed == nullptr)
    return view;
  std::memcpy(&view.node, packed, kNodeBytes);
  std::size_t sizes[kBoardFields];
  const char* text = unpackLengths(packed + kNodeBytes, sizes);
  for (std::size_t f = 0; f < kBoardFields; ++f) {
    view.fields[f] = {text, sizes[f]};
    text += sizes[f];
  }
  unpackBeyondWidth(text, view);
  return view;
}

std::string_view RecordTable::field(std::size_t index, BoardField f) const {
  const char* packed = index < rows_.size() ? rows_[index] : nullptr;
  if (packed == nullptr)
    return {};
  std::size_t sizes[kBoardFields];
  const char* text = unpackLengths(packed + kNodeBytes, sizes);
  auto wanted = static_cast<std::size_t>(f);
  for (std::size_t before = 0; before < wanted; ++before)
    text += sizes[before];
  return {text, sizes[wanted]};
}

void RecordTable::exchange(std::size_t a, std::size_t b) {
  std::swap(rows_.at(a), rows_.at(b));
}

void RecordTable::reorder(const std::vector<std::uint32_t>& order) {
  if (order.size() > rows_.size())
    rows_.resize(order.size());
  std::vector<const char*> rows(rows_);
  for (std::size_t p = 1; p < order.size(); ++p)
    rows[p] = rows_.at(order[p]);
  rows_ = std::move(rows);
}

std::size_t RecordTable::bytesUsed() const {
  return blockBytes_ + rows_.capacity() * sizeof(const char*);
}

}  // namespace boardlst
