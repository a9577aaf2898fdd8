// Record lines and page headers; see record_lines.h.
#include "output/record_lines.h"

#include "output/info_lines.h"
#include "output/list_header.h"
#include "run/run_state.h"
#include "run/text.h"
#include "sort/record_sort.h"

namespace boardlst {
namespace {

void appendPadded(std::string& line, const std::string& field, std::size_t width) {
  line += field;
  if (field.size() < width)
    line.append(width - field.size(), ' ');
}

void writePageHeader(RunState& run) {
  TextAppender& list = run.listFile;
  list.writeLine(run.settings.legendColour + run.legendLine);
  list.writeLine(run.settings.headerColour + run.columnHeaderLine);
  list.writeLine("");
}

// Writes the record line of the board at recordIndex, with its page header when one falls due.
void writeRecordLine(RunState& run) {
  const Settings& settings = run.settings;
  run.rowToggle = run.rowToggle >= 2 ? 1 : run.rowToggle + 1;
  if (settings.repeatHeaders)
    ++run.pageRowCount;
  std::string line = recordLine(run.records.row(static_cast<std::size_t>(run.recordIndex)));

  // Everything written so far is complete on disk before each board.
  run.listFile.close();
  run.listFile.open(run.fileSystem);
  if (settings.textMode) {
    run.listFile.writeLine(line);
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
  run.listFile.writeLine(rowColour + line);
}

void writeBoard(RunState& run) {
  writeRecordLine(run);
  appendInfoBlock(run);
}

void emitSortedList(RunState& run) {
  sortRecords(run);
  std::int64_t entryCount = run.recordIndex - 1;
  run.recordIndex = 0;
  for (std::int64_t k = 1; k <= entryCount; ++k) {
    run.recordIndex = k;
    writeBoard(run);
  }
}

}  // namespace

std::string recordLine(const BoardRecord& board) {
  std::string line;
  line.reserve(80);
  appendPadded(line, board.bbsName, kNameWidth);
  line += "  " + board.phone + "  ";
  appendPadded(line, board.software, kSoftwareWidth);
  line += "  ";
  appendPadded(line, board.baud, kBaudWidth);
  line += "  " + board.flag1 + "  " + board.flag2 + "  " + board.flag3 + "  " + board.flag4;
  if (line.size() > kListWidth)
    line.resize(kListWidth);
  return line;
}

void writeBoardLine(RunState& run) {
  switch (run.settings.sortState) {
    case SortState::none: {
      BoardRecord& board = run.records.row(static_cast<std::size_t>(run.recordIndex));
      if (board.isEmpty())
        return;
      writeBoard(run);
      board.clear();  // every board starts empty, so none shows an answer of the one before
      return;
    }
    case SortState::collecting:
      if (run.records.row(static_cast<std::size_t>(run.recordIndex)).isEmpty())
        return;
      ++run.recordIndex;
      run.records.row(static_cast<std::size_t>(run.recordIndex));  // make room for the next board
      return;
    case SortState::emitting: emitSortedList(run); return;
  }
}

}  // namespace boardlst
