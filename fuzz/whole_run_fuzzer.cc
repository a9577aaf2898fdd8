// A whole run, in memory, on an operator's files made from the fuzz input: the input is split at
// the two bytes FE FF into the configuration, node 1's answer file, the advertisement ad#1.bbs
// and node 2's answer file (missing parts are missing files). The answer files are put where the
// configuration says they are.
//
// Checked: the run ends with "Done!" (or with the flag-name message), every field a board keeps
// is within its width, the list begins with its header block and ends with the advertisements and
// the closing block, and every line in between is a record line of at most 77 characters behind
// its row colour, an info line, or a page header line. The list is also the very one a run gives
// whose list file is really closed and opened again before every board, rather than only
// repositioned in memory.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/number.h"
#include "base/text.h"
#include "config/configuration_reader.h"
#include "fuzz_check.h"
#include "intake/answer_reader.h"
#include "intake/board_sink.h"
#include "intake/node_files.h"
#include "intake/record_table.h"
#include "output/finish.h"
#include "output/list_header.h"
#include "run/board_list_run.h"
#include "run/board_steps.h"
#include "run/run_state.h"
#include "support/memory_file_system.h"
#include "support/recording_console.h"

namespace {

using boardlst::RunState;
using boardlst::Settings;
using boardlst::testing::MemoryFileSystem;
using boardlst::testing::RecordingConsole;

constexpr std::string_view kSeparator = "\xFE\xFF";
constexpr std::string_view kCrLf = "\r\n";

std::vector<std::string> splitInput(std::string_view input) {
  std::vector<std::string> parts;
  for (;;) {
    std::size_t at = input.find(kSeparator);
    parts.emplace_back(input.substr(0, at));
    if (at == std::string_view::npos || parts.size() == 4)
      return parts;
    input.remove_prefix(at + kSeparator.size());
  }
}

// A CR right behind an LF is kept in the text of a line, so a line could hold CR LF in its middle
// and the list could not be cut into lines again. The reading of such pairs is the text reader
// target's business; here they are broken up.
std::string withoutLfCr(std::string bytes) {
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    if (bytes[i - 1] == '\n' && bytes[i] == '\r')
      bytes[i] = 'x';
  }
  return bytes;
}

bool reserved(const std::string& name) {
  return name.empty() || name == "boardlst.cfg" || name == "boardlst.lst" || name == "ad#1.bbs";
}

std::string readLines(MemoryFileSystem& fileSystem, const std::string& name) {
  boardlst::TextReader reader;
  reader.open(fileSystem, name);
  std::string text;
  std::string line;
  while (reader.readLine(line))
    text += line + std::string(kCrLf);
  return text;
}

// What the header block of these settings is, written by itself.
std::string headerBlock(const std::string& configuration) {
  MemoryFileSystem fileSystem;
  fileSystem.write("boardlst.cfg", configuration);
  RecordingConsole console;
  RunState run(fileSystem, console);
  run.settings = boardlst::readConfiguration(run.fileSystem, run.configFile, run.observer);
  boardlst::openListFile(run.list);
  boardlst::writeListHeader(run.list);
  run.closeAllFiles();
  return fileSystem.read("boardlst.lst");
}

std::string closingPart(const Settings& settings, MemoryFileSystem& fileSystem) {
  std::string rule = boardlst::ruleLine(settings);
  std::string tail(kCrLf);
  if (!settings.textMode && settings.adsEnabled) {
    tail += "@PAUSE@\r\n";
    int adTotal = boardlst::wholeValue(settings.adCount);
    for (int n = 1; n <= adTotal; ++n)
      tail += readLines(fileSystem, "ad#" + std::to_string(n) + ".bbs") + "@PAUSE@\r\n";
  }
  std::vector<std::string> closing;
  if (settings.textMode) {
    closing = {rule, std::string(boardlst::kCreditLine), rule, ""};
  } else {
    closing = {settings.ruleColour + rule,
               settings.titleColour + boardlst::invitationLine(settings.answerPath),
               settings.ruleColour + std::string(77, '\xC4'),
               settings.titleColour + std::string(boardlst::kCreditLine),
               settings.ruleColour + rule,
               ""};
  }
  for (const std::string& line : closing)
    tail += line + std::string(kCrLf);
  return tail;
}

bool startsWith(std::string_view text, std::string_view prefix, std::size_t restAtMost) {
  return text.substr(0, prefix.size()) == prefix && text.size() - prefix.size() <= restAtMost;
}

bool isBodyLine(const Settings& settings, std::string_view line, const std::string& legend,
                const std::string& columnHeader) {
  if (settings.textMode)
    return line.size() <= boardlst::kListWidth;  // record lines; info lines are 7 + 69 at most
  if (startsWith(line, settings.rowColourA, boardlst::kListWidth) ||
      startsWith(line, settings.rowColourB, boardlst::kListWidth))
    return true;
  if (startsWith(line, "@07@ Info -" + settings.infoColour, boardlst::kInfoWidth) ||
      startsWith(line, "@07@       " + settings.infoColour, boardlst::kInfoWidth))
    return true;
  return line.empty() || line == settings.legendColour + legend ||
         line == settings.headerColour + columnHeader;
}

// The list of a run whose list file is really closed and opened again at every reopening.
std::string listReopenedForReal(MemoryFileSystem& fileSystem) {
  RecordingConsole console;
  RunState run(fileSystem, console);
  run.list.file.setReopenForReal(true);
  fileSystem.remove("boardlst.lst");
  run.settings = boardlst::readConfiguration(run.fileSystem, run.configFile, run.observer);
  boardlst::openListFile(run.list);
  boardlst::writeListHeader(run.list);
  boardlst::takeAndWriteBoards(run);
  boardlst::finishRun(run.list, run.adFile, run.readFailure, run.console);
  run.closeAllFiles();
  return fileSystem.read("boardlst.lst");
}

void checkFieldWidths(const boardlst::BoardRecord& board) {
  FUZZ_CHECK(board.bbsName.size() <= boardlst::kNameWidth);
  FUZZ_CHECK(board.phone.size() <= boardlst::kPhoneWidth);
  FUZZ_CHECK(board.software.size() <= boardlst::kSoftwareWidth);
  FUZZ_CHECK(board.baud.size() <= boardlst::kBaudWidth);
  for (const std::string* flag : {&board.flag1, &board.flag2, &board.flag3, &board.flag4})
    FUZZ_CHECK(flag->size() <= boardlst::kFlagWidth);
  for (int k = 1; k <= boardlst::kInfoFields; ++k)
    FUZZ_CHECK(board.info(k).size() <= boardlst::kInfoWidth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts =
      splitInput(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::string& part : parts)
    part = withoutLfCr(std::move(part));
  parts.resize(4);  // an empty part beyond the input is no file
  const std::string& configuration = parts[0];

  MemoryFileSystem probeFiles;
  probeFiles.write("boardlst.cfg", configuration);
  RecordingConsole probeConsole;
  RunState probe(probeFiles, probeConsole);
  probe.settings = boardlst::readConfiguration(probe.fileSystem, probe.configFile, probe.observer);
  probe.closeAllFiles();
  const Settings& settings = probe.settings;

  std::string node2 = boardlst::nodeFileName(settings.answerPath, 2);
  auto setUp = [&](MemoryFileSystem& files) {
    files.write("boardlst.cfg", configuration);
    if (!reserved(settings.answerPath))
      files.write(settings.answerPath, parts[1]);
    if (!parts[2].empty())
      files.write("ad#1.bbs", parts[2]);
    if (!parts[3].empty() && !reserved(node2) && node2 != settings.answerPath)
      files.write(node2, parts[3]);
  };
  MemoryFileSystem fileSystem;
  setUp(fileSystem);

  // The run itself.
  RecordingConsole console;
  std::ostringstream errors;
  int status = boardlst::runBoardList(fileSystem, console, errors);
  if (!boardlst::flagNamesFit(settings)) {
    FUZZ_CHECK(status == boardlst::kRunFailed);
    FUZZ_CHECK(!fileSystem.exists("boardlst.lst"));
    return 0;
  }
  FUZZ_CHECK(status == boardlst::kRunSucceeded);
  FUZZ_CHECK(errors.str().empty());
  FUZZ_CHECK(console.lastLine == "Done!");

  // The same files read by a run that collects for a sort keeps every board's fields to look at.
  {
    MemoryFileSystem files;
    setUp(files);
    RecordingConsole collectingConsole;
    RunState collecting(files, collectingConsole);
    collecting.settings =
        boardlst::readConfiguration(collecting.fileSystem, collecting.configFile, nullptr);
    boardlst::BoardCollector collector(collecting.records);
    boardlst::readAnswerFiles(collecting.intake(), collector);
    FUZZ_CHECK(collecting.records.row(0).isEmpty());
    for (std::size_t row = 1; row < collecting.records.rowCount(); ++row)
      checkFieldWidths(collecting.records.row(row));
    collecting.closeAllFiles();
  }

  std::string list = fileSystem.read("boardlst.lst");
  {
    MemoryFileSystem files;
    setUp(files);
    FUZZ_CHECK(list == listReopenedForReal(files));
  }

  // A rule of Ctrl-Z characters is written over by the next opening for appending, as every
  // trailing Ctrl-Z is; such a list has no fixed layout to check.
  if ((settings.ruleChar & 0xFF) == 26)
    return 0;
  std::string header = headerBlock(configuration);
  std::string tail = closingPart(settings, fileSystem);
  FUZZ_CHECK(list.size() >= header.size() + tail.size());
  FUZZ_CHECK(list.compare(0, header.size(), header) == 0);
  FUZZ_CHECK(list.compare(list.size() - tail.size(), tail.size(), tail) == 0);

  std::string_view body(list);
  body = body.substr(header.size(), list.size() - header.size() - tail.size());
  std::string legend = boardlst::legendLine(settings);
  std::string columnHeader = boardlst::columnHeaderLine(settings);
  while (!body.empty()) {
    std::size_t end = body.find(kCrLf);
    FUZZ_CHECK(end != std::string_view::npos);
    FUZZ_CHECK(isBodyLine(settings, body.substr(0, end), legend, columnHeader));
    body.remove_prefix(end + kCrLf.size());
  }
  return 0;
}
