// Record lines and page headers; see record_lines.h.
#include "output/record_lines.h"

#include <algorithm>
#include <cstring>

#include "base/run_observer.h"
#include "base/text.h"
#include "config/settings.h"
#include "intake/record_table.h"
#include "output/info_lines.h"
#include "output/list_header.h"
#include "output/list_writer.h"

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

void writePageHeader(ListWriter& list) {
  list.file.writeLine({list.settings.legendColour, list.legendLine});
  list.file.writeLine({list.settings.headerColour, list.columnHeaderLine});
  list.file.writeLine("");
}

// Writes the record line of the board, with its page header when one falls due.
void writeRecordLine(ListWriter& list, const BoardView& board) {
  const Settings& settings = list.settings;
  list.rowToggle = list.rowToggle >= 2 ? 1 : list.rowToggle + 1;
  if (settings.repeatHeaders)
    ++list.pageRowCount;

  // Each board is appended as if the list had been closed and opened again for appending (the
  // append rule's Ctrl-Z search included); a list that failed to open is tried again here.
  list.file.reopen(list.fileSystem);
  if (settings.textMode) {
    writeRecordLineText(list.file, "", board);
    return;
  }
  const ColourCode& rowColour = list.rowToggle == 1 ? settings.rowColourA : settings.rowColourB;
  if (settings.repeatHeaders) {
    // The first page may be shorter than the others (the list header takes room on it). A line
    // that started a page does not start another one, even with pages of one row.
    if (list.pageRowCount == settings.firstPageRows && list.firstPage) {
      writePageHeader(list);
      list.pageRowCount = 1;
      list.firstPage = false;
    } else if (list.pageRowCount == settings.pageRows && !list.firstPage) {
      writePageHeader(list);
      list.pageRowCount = 1;
    }
  }
  writeRecordLineText(list.file, rowColour, board);
}

// After the sort the boards lie scattered in memory, and writing them waits for memory most of
// the time. Asking for the boards a few rows ahead early lets those waits overlap; only the speed
// depends on it.
constexpr std::size_t kRowsAhead = 8;

}  // namespace

std::string recordLine(const BoardView& board) {
  char bytes[kListWidth];
  return std::string(RecordLineWriter(board, bytes).text());
}

void writeBoardLine(ListWriter& list, const BoardView& board) {
  ++list.boardsWritten;
  if (list.observer != nullptr)
    list.observer->boardWritten(board, list.boardsWritten);
  writeRecordLine(list, board);
  appendAddressLine(list, board);
  appendInfoBlock(list, board);
}

void writeBoardLines(ListWriter& list, const RecordTable& records, std::size_t count) {
  for (std::size_t k = 1; k <= count; ++k) {
    if (k + kRowsAhead <= count)
      records.prefetch(k + kRowsAhead);
    writeBoardLine(list, records.board(k));
  }
}

}  // namespace boardlst
