// The record table packs each board's texts behind one-byte lengths; a text of 255 characters or
// more takes the longer form. Every field must come back as stored, whatever its length, next to
// boards of every other size, and the board being read must keep only what its columns hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intake/record_table.h"

namespace boardlst {
namespace {

BoardRecord boardOfSizes(std::size_t size, char fill, std::uint32_t node) {
  BoardRecord board;
  for (int f = 0; f < kBoardFields; ++f)
    board.field(static_cast<BoardField>(f)) = std::string(size + static_cast<std::size_t>(f), fill);
  board.node = node;
  return board;
}

void expectSameBoard(const BoardView& view, const BoardRecord& board) {
  EXPECT_EQ(view.node, board.node);
  for (int f = 0; f < kBoardFields; ++f) {
    auto field = static_cast<BoardField>(f);
    EXPECT_EQ(view.field(field), board.field(field)) << "field " << f;
  }
}

TEST(RecordTable, GivesBackEveryFieldOfEveryLength) {
  // Around the one-byte limit, across a block of 1 MiB, and beyond 16 bits.
  const std::vector<std::size_t> sizes = {0, 1, 200, 243, 254, 255, 256, 70000, 600000, 3};
  RecordTable table;
  std::vector<BoardRecord> boards;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    boards.push_back(
        boardOfSizes(sizes[i], static_cast<char>('a' + i), static_cast<std::uint32_t>(i + 1)));
    table.row(i + 1) = boards.back();
  }
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE("board of size " + std::to_string(sizes[i]));
    expectSameBoard(table.board(i + 1), boards[i]);
    EXPECT_EQ(table.field(i + 1, BoardField::info4), boards[i].info4);
    EXPECT_EQ(table.row(i + 1).phone, boards[i].phone);
  }
  EXPECT_TRUE(table.board(0).isEmpty());
  EXPECT_TRUE(table.board(sizes.size() + 5).isEmpty());  // never stored
}

TEST(RecordTable, BoardBeingReadKeepsTheColumnWidthsAndEmptiesWhenStored) {
  RecordTable table;
  BoardDraft& draft = table.boardBeingRead();
  EXPECT_TRUE(draft.isEmpty());
  draft.set(BoardField::bbsName, std::string(30, 'N'));
  draft.set(BoardField::flag2, "YES");
  draft.set(BoardField::info3, std::string(80, 'i'));
  draft.set(BoardField::phone, "508-555-0143");
  draft.set(BoardField::phone, "617");  // a second answer replaces the first
  draft.node = 7;
  table.storeBoardBeingRead(1);
  EXPECT_TRUE(draft.isEmpty());
  EXPECT_EQ(draft.node, 0u);

  BoardView stored = table.board(1);
  EXPECT_EQ(stored.bbsName(), std::string(kNameWidth, 'N'));
  EXPECT_EQ(stored.phone(), "617");
  EXPECT_EQ(stored.flag(2), "Y");
  EXPECT_EQ(stored.info(3), std::string(kInfoWidth, 'i'));
  EXPECT_EQ(stored.info(1), "");
  EXPECT_EQ(stored.node, 7u);
}

// Drafts are packed in pieces that reach past each text: every length of every field, rows side by
// side over several blocks (the last row of a block must not write past it), and each row intact
// after the ones packed behind it. Every third board has answers longer than their fields (some
// longer than a board keeps whole), whose rest is packed after the texts.
TEST(RecordTable, DraftsOfEveryLengthPackedSideBySide) {
  constexpr std::size_t kBoards = 20000;  // several blocks of 1 MiB
  auto sizeOf = [](std::size_t board, int f) {
    // Most boards without the last info line, whose piece then reaches furthest past the row.
    if (f == kBoardFields - 1 && board % 4 != 0)
      return std::size_t{0};
    std::size_t width = kFieldWidths[static_cast<std::size_t>(f)];
    std::size_t spread = (board * 7 + static_cast<std::size_t>(f) * 13) % (width + 1);
    return board % 3 == 0 ? width + (board + static_cast<std::size_t>(f)) % 280 : spread;
  };
  auto answerOf = [&](std::size_t board, int f) {
    std::string answer(sizeOf(board, f), ' ');
    for (std::size_t i = 0; i < answer.size(); ++i)
      answer[i] = static_cast<char>('A' + (board + static_cast<std::size_t>(f) + i) % 26);
    return answer;
  };
  RecordTable table;
  for (std::size_t board = 1; board <= kBoards; ++board) {
    for (int f = 0; f < kBoardFields; ++f)
      table.boardBeingRead().set(static_cast<BoardField>(f), answerOf(board, f));
    table.boardBeingRead().node = static_cast<std::uint32_t>(board);
    table.storeBoardBeingRead(board);
  }
  for (std::size_t board = 1; board <= kBoards; ++board) {
    BoardView stored = table.board(board);
    ASSERT_EQ(stored.node, board);
    for (int f = 0; f < kBoardFields; ++f) {
      auto field = static_cast<BoardField>(f);
      std::string answer = answerOf(board, f);
      ASSERT_EQ(stored.field(field), answer.substr(0, kFieldWidths[static_cast<std::size_t>(f)]))
          << "board " << board << ", field " << f;
      ASSERT_EQ(stored.wholeAnswer(field), answer.substr(0, kWholeAnswerMost))
          << "board " << board << ", field " << f;
    }
    // Copied out and stored again, the board keeps its whole answers.
    if (board % 1000 == 0) {
      table.row(kBoards + 1) = table.board(board).copy();
      for (int f = 0; f < kBoardFields; ++f)
        ASSERT_EQ(table.board(kBoards + 1).wholeAnswer(static_cast<BoardField>(f)),
                  stored.wholeAnswer(static_cast<BoardField>(f)));
    }
  }
}

}  // namespace
}  // namespace boardlst
