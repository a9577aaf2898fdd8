// Record lines and page headers; see record_lines.h.
#include "output/record_lines.h"

#include <algorithm>
#include <cstring>

#include "output/info_lines.h"
#include "output/list_header.h"
#include "run/run_state.h"
#include "run/text.h"
#include "sort/record_sort.h"

namespace boardlst {
namespace {

// A record line is cut at the list width, so it fits a fixed room and is built without
// allocating: one is made for every board, right where the list's appender will write it. The
// room starts as blanks, so padding and the blanks between the columns cost nothing.
class RecordLineWriter {
 public:
  // Writes the line at bytes, which has room for kListWidth bytes.
  RecordLineWriter(const BoardView& board, char* bytes) : bytes_(bytes) {
    std::memset(bytes_, ' ', kListWidth);
    addPadded(board.bbsName(), kNameWidth);
    addBlanks(2);
    add(board.phone());
    addBlanks(2);
    addPadded(board.software(), kSoftwareWidth);
    addBlanks(2);
    addPadded(board.baud(), kBaudWidth);
    for (int k = 1; k <= 4; ++k) {
      addBlanks(2);
      add(board.flag(k));
    }
  }
  std::string_view text() const { return {bytes_, size_}; }

 private:
  // Whatever would stand beyond the list width is dropped as it comes.
  void add(std::string_view piece) {
    std::size_t count = std::min(piece.size(), kListWidth - size_);
    if (count != 0)
      std::memcpy(bytes_ + size_, piece.data(), count);
    size_ += count;
  }
  void addBlanks(std::size_t count) { size_ = std::min(size_ + count, kListWidth); }
  void addPadded(std::string_view field, std::size_t width) {
    std::size_t start = size_;
    add(field);
    size_ = std::max(size_, std::min(start + width, kListWidth));
  }

  char* bytes_;
  std::size_t size_ = 0;
};

// The colour code and the record line, built where the list will write them.
void writeRecordLineText(TextAppender& list, std::string_view colour, const BoardView& board) {
  char* out = list.startLine(colour.size() + kListWidth);
  if (out != nullptr) {
    if (!colour.empty())
      std::memcpy(out, colour.data(), colour.size());
    out += colour.size();
    out += RecordLineWriter(board, out).text().size();
  }
  list.finishLine(out);
}

void writePageHeader(RunState& run) {
  TextAppender& list = run.listFile;
  list.writeLine({run.settings.legendColour, run.legendLine});
  list.writeLine({run.settings.headerColour, run.columnHeaderLine});
  list.writeLine("");
}

// Writes the record line of the board, with its page header when one falls due.
void writeRecordLine(RunState& run, const BoardView& board) {
  const Settings& settings = run.settings;
  run.rowToggle = run.rowToggle >= 2 ? 1 : run.rowToggle + 1;
  if (settings.repeatHeaders)
    ++run.pageRowCount;

  // Each board is appended as if the list had been closed and opened again for appending (the
  // append rule's Ctrl-Z search included); a list that failed to open is tried again here.
  run.listFile.reopen(run.fileSystem);
  if (settings.textMode) {
    writeRecordLineText(run.listFile, "", board);
    return;
  }
  const ColourCode& rowColour = run.rowToggle == 1 ? settings.rowColourA : settings.rowColourB;
  if (settings.repeatHeaders) {
    // The first page may be shorter than the others (the list header takes room on it). A line
    // that started a page does not start another one, even with pages of one row.
    if (run.pageRowCount == settings.firstPageRows && run.firstPage) {
      writePageHeader(run);
      run.pageRowCount = 1;
      run.firstPage = false;
    } else if (run.pageRowCount == settings.pageRows && !run.firstPage) {
      writePageHeader(run);
      run.pageRowCount = 1;
    }
  }
  writeRecordLineText(run.listFile, rowColour, board);
}

void writeBoard(RunState& run, const BoardView& board) {
  ++run.boardsWritten;
  if (run.observer != nullptr)
    run.observer->boardWritten(board, run.boardsWritten);
  writeRecordLine(run, board);
  appendAddressLine(run, board);
  appendInfoBlock(run, board);
}

// After the sort the boards lie scattered in memory, and writing them waits for memory most of
// the time. Asking for the boards a few rows ahead early lets those waits overlap; only the speed
// depends on it.
constexpr std::size_t kRowsAhead = 8;

void emitSortedList(RunState& run) {
  sortRecords(run);
  auto entryCount = static_cast<std::size_t>(std::max<std::int64_t>(run.recordIndex - 1, 0));
  const RecordTable& records = run.records;
  run.recordIndex = 0;
  for (std::size_t k = 1; k <= entryCount; ++k) {
    if (k + kRowsAhead <= entryCount)
      records.prefetch(k + kRowsAhead);
    run.recordIndex = static_cast<std::int64_t>(k);
    writeBoard(run, records.board(k));
  }
}

}  // namespace

std::string recordLine(const BoardView& board) {
  char bytes[kListWidth];
  return std::string(RecordLineWriter(board, bytes).text());
}

void writeBoardLine(RunState& run) {
  BoardDraft& board = run.records.boardBeingRead();
  switch (run.settings.sortState) {
    case SortState::none: {
      if (board.isEmpty())
        return;
      board.node = static_cast<std::uint32_t>(run.nodeNumber);
      BoardView view = board.view();
      if (run.observer != nullptr)
        run.observer->boardTaken(view);
      writeBoard(run, view);
      board.clear();  // every board starts empty, so none shows an answer of the one before
      return;
    }
    case SortState::collecting:
      if (board.isEmpty())
        return;
      board.node = static_cast<std::uint32_t>(run.nodeNumber);
      if (run.observer != nullptr)
        run.observer->boardTaken(board.view());
      run.records.storeBoardBeingRead(static_cast<std::size_t>(run.recordIndex));
      ++run.recordIndex;
      return;
    case SortState::emitting: emitSortedList(run); return;
  }
}

}  // namespace boardlst
