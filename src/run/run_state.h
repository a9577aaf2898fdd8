// Everything one run shares: the settings, the record table, the counters and the open files.
// The operations of the run receive it by reference; nothing lives in globals.
#pragma once

#include <cstdint>
#include <string>

#include "config/settings.h"
#include "intake/record_table.h"
#include "run/console.h"
#include "run/file_system.h"
#include "run/run_observer.h"
#include "run/text_appender.h"
#include "run/text_reader.h"

namespace boardlst {

inline constexpr std::string_view kListFileName = "boardlst.lst";

struct RunState {
  RunState(FileSystem& fileSystem, Console& console)
      : fileSystem(fileSystem), console(console), listFile(std::string(kListFileName)) {
    configFile.shareListings(&folderListings);
    answerFile.shareListings(&folderListings);
    adFile.shareListings(&folderListings);
  }
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  FileSystem& fileSystem;
  Console& console;
  // Told what the readers see, when someone asks (the check, the warnings); usually none.
  RunObserver* observer = nullptr;

  Settings settings;

  // Answer intake: the row being filled, the node whose answer file is open and its file name.
  RecordTable records;
  std::int64_t recordIndex = 1;
  int nodeNumber = 1;
  std::string nodeFilePath;
  // Answers are stored with callers' codes in them (--keep-caller-codes), not cleaned.
  bool keepCallerCodes = false;

  // Record lines: row colours alternate 1, 2, 1, ...; page headers count record lines.
  int rowToggle = 0;
  std::int64_t pageRowCount = 0;
  bool firstPage = true;
  // Whole internet addresses on lines of their own under the record line (--addresses).
  bool addressLines = false;
  // Boards written so far: the place in the list of the one being written.
  std::int64_t boardsWritten = 0;

  // Header texts built once and written again as page headers and in the closing block.
  std::string ruleLine;
  std::string legendLine;
  std::string columnHeaderLine;

  // The directories the readers looked in for other-cased names, each listed once.
  FolderListings folderListings;
  // One open file per role.
  TextReader configFile;
  TextReader answerFile;
  TextReader adFile;
  TextAppender listFile;

  // The first file that could not be read: the list is then not published, as it would lack
  // what the file holds. Empty while every file read was read whole.
  std::string readFailure;
  // Keeps the reader's failure, if it has one, before the file is closed.
  void noteReadFailure(const TextReader& reader) {
    if (readFailure.empty() && !reader.failure().ok())
      readFailure = "cannot read " + shownName(reader.name()) + ": " + reader.failure().reason;
  }

  void closeAllFiles() {
    configFile.close();
    answerFile.close();
    adFile.close();
    listFile.close();
  }
};

}  // namespace boardlst
