// Everything one run holds: the settings, the record table, the open files and the list being
// written. The run gives each of its steps the part it needs; nothing lives in globals.
#pragma once

#include "base/read_failure.h"
#include "base/text_reader.h"
#include "config/settings.h"
#include "intake/answer_reader.h"
#include "intake/record_table.h"
#include "output/list_writer.h"

namespace boardlst {

class Console;
class FileSystem;
class RunObserver;

struct RunState {
  RunState(FileSystem& fileSystem, Console& console)
      : fileSystem(fileSystem), console(console), list(fileSystem, settings) {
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

  // Read from the configuration once, at the start; nothing changes them afterwards.
  Settings settings;
  // Answers are stored with callers' codes in them (--keep-caller-codes), not cleaned.
  bool keepCallerCodes = false;
  // The board being read, and in a sorted run every board read.
  RecordTable records;

  // The directories the readers looked in for other-cased names, each listed once.
  FolderListings folderListings;
  // One open file per role; the list's is in the list writer.
  TextReader configFile;
  TextReader answerFile;
  TextReader adFile;
  ListWriter list;
  ReadFailure readFailure;

  void watchWith(RunObserver* watcher) {
    observer = watcher;
    list.observer = watcher;
  }

  // What reading the answers needs.
  AnswerIntake intake() {
    return {fileSystem,      console,    observer,    settings,
            keepCallerCodes, answerFile, readFailure, records};
  }

  void closeAllFiles() {
    configFile.close();
    answerFile.close();
    adFile.close();
    list.file.close();
  }
};

}  // namespace boardlst
