// What writing the list needs: the settings, the list file, and the few counts the list keeps as
// its boards are written (row colours, page rows, the board's place). Every step that writes the
// list (header, boards, finish) is given this and nothing more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_appender.h"

namespace boardlst {

class FileSystem;
class RunObserver;
struct Settings;

inline constexpr std::string_view kListFileName = "boardlst.lst";

struct ListWriter {
  ListWriter(FileSystem& fileSystem, const Settings& settings)
      : fileSystem(fileSystem), settings(settings), file(std::string(kListFileName)) {}

  FileSystem& fileSystem;    // the list is reopened for appending before each board
  const Settings& settings;  // as read: nothing changes them while the list is written
  // Told of each board as it is written (the export takes its boards here); usually none.
  RunObserver* observer = nullptr;
  // Whole internet addresses on lines of their own under the record line (--addresses).
  bool addressLines = false;
  TextAppender file;

  // Record lines: row colours alternate 1, 2, 1, ...; page headers count record lines.
  int rowToggle = 0;
  std::int64_t pageRowCount = 0;
  bool firstPage = true;
  // Boards written so far: the place in the list of the one being written.
  std::int64_t boardsWritten = 0;

  // Header texts built once and written again as page headers and in the closing block.
  std::string ruleLine;
  std::string legendLine;
  std::string columnHeaderLine;
};

}  // namespace boardlst
