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

// A record line is cut at the list width, so it fits a fixed buffer and is built without
// allocating: one is made for every board.
class RecordLineBuffer {
 public:
  explicit RecordLineBuffer(const BoardRecord& board) {
    addPadded(board.bbsName, kNameWidth);
    add("  ");
    add(board.phone);
    add("  ");
    addPadded(board.software, kSoftwareWidth);
    add("  ");
    addPadded(board.baud, kBaudWidth);
    for (const std::string* flag : {&board.flag1, &board.flag2, &board.flag3, &board.flag4}) {
      add("  ");
      add(*flag);
    }
  }
  std::string_view text() const { return {bytes_, size_}; }

 private:
  // Whatever would stand beyond the list width is dropped as it comes.
  void add(std::string_view piece) {
    std::size_t count = std::min(piece.size(), kListWidth - size_);
    std::memcpy(bytes_ + size_, piece.data(), count);
    size_ += count;
  }
  void addPadded(std::string_view field, std::size_t width) {
    add(field);
    if (field.size() < width) {
      std::size_t count = std::min(width - field.size(), kListWidth - size_);
      std::memset(bytes_ + size_, ' ', count);
      size_ += count;
    }
  }

  char bytes_[kListWidth];
  std::size_t size_ = 0;
};

void writePageHeader(RunState& run) {
  TextAppender& list = run.listFile;
  list.writeLine({run.settings.legendColour, run.legendLine});
  list.writeLine({run.settings.headerColour, run.columnHeaderLine});
  list.writeLine("");
}

// Writes the record line of the board at recordIndex, with its page header when one falls due.
void writeRecordLine(RunState& run) {
  const Settings& settings = run.settings;
  run.rowToggle = run.rowToggle >= 2 ? 1 : run.rowToggle + 1;
  if (settings.repeatHeaders)
    ++run.pageRowCount;
  RecordLineBuffer line(run.records.row(static_cast<std::size_t>(run.recordIndex)));

  // Each board is appended as if the list had been closed and opened again for appending (the
  // append rule's Ctrl-Z search included); a list that failed to open is tried again here.
  run.listFile.reopen(run.fileSystem);
  if (settings.textMode) {
    run.listFile.writeLine(line.text());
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
  run.listFile.writeLine({rowColour, line.text()});
}

void writeBoard(RunState& run) {
  ++run.boardsWritten;
  if (run.observer != nullptr)
    run.observer->boardWritten(run.records.row(static_cast<std::size_t>(run.recordIndex)),
                               run.boardsWritten);
  writeRecordLine(run);
  appendInfoBlock(run);
}

// After the sort the boards lie scattered in memory, and writing them waits for memory most of
// the time. Asking for the boards a few rows ahead early, first the records and then the texts
// they point to, lets those waits overlap. Only the speed depends on it.
constexpr std::int64_t kRecordsAhead = 16;
constexpr std::int64_t kTextsAhead = 8;

void prefetchRecord(const BoardRecord& board) {
  const char* bytes = reinterpret_cast<const char*>(&board);
  for (std::size_t offset = 0; offset < sizeof board; offset += 64)
    __builtin_prefetch(bytes + offset);
}

void prefetchTexts(const BoardRecord& board) {
  for (const std::string* field : {&board.bbsName, &board.phone, &board.software, &board.info1,
                                   &board.info2, &board.info3, &board.info4})
    __builtin_prefetch(field->data());
}

void emitSortedList(RunState& run) {
  sortRecords(run);
  std::int64_t entryCount = run.recordIndex - 1;
  const RecordTable& records = run.records;
  auto rowAt = [&](std::int64_t k) -> const BoardRecord& {
    return records.row(static_cast<std::size_t>(k));
  };
  run.recordIndex = 0;
  for (std::int64_t k = 1; k <= entryCount; ++k) {
    if (k + kRecordsAhead <= entryCount)
      prefetchRecord(rowAt(k + kRecordsAhead));
    if (k + kTextsAhead <= entryCount)
      prefetchTexts(rowAt(k + kTextsAhead));
    run.recordIndex = k;
    writeBoard(run);
  }
}

}  // namespace

std::string recordLine(const BoardRecord& board) {
  return std::string(RecordLineBuffer(board).text());
}

void writeBoardLine(RunState& run) {
  switch (run.settings.sortState) {
    case SortState::none: {
      BoardRecord& board = run.records.row(static_cast<std::size_t>(run.recordIndex));
      if (board.isEmpty())
        return;
      board.node = static_cast<std::uint32_t>(run.nodeNumber);
      if (run.observer != nullptr)
        run.observer->boardTaken(board);
      writeBoard(run);
      board.clear();  // every board starts empty, so none shows an answer of the one before
      return;
    }
    case SortState::collecting: {
      BoardRecord& board = run.records.row(static_cast<std::size_t>(run.recordIndex));
      if (board.isEmpty())
        return;
      board.node = static_cast<std::uint32_t>(run.nodeNumber);
      if (run.observer != nullptr)
        run.observer->boardTaken(board);
      ++run.recordIndex;
      run.records.row(static_cast<std::size_t>(run.recordIndex));  // make room for the next board
      return;
    }
    case SortState::emitting: emitSortedList(run); return;
  }
}

}  // namespace boardlst
