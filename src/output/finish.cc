// Advertisements and the closing block; see finish.h.
#include "output/finish.h"

#include "intake/node_files.h"
#include "output/list_header.h"
#include "output/record_lines.h"
#include "run/number.h"
#include "run/run_state.h"
#include "run/text.h"

namespace boardlst {

const std::string_view kCreditLine =
    "                 BOARDLST - BBS list builder for host boards             v2.1";
static_assert(std::string_view(
                  "                 BOARDLST - BBS list builder for host boards             v2.1")
                  .size() == kListWidth);

namespace {

constexpr int kSingleLine = 196;
constexpr std::string_view kPause = "@PAUSE@";

void copyAdvertisement(RunState& run, int n) {
  TextReader& ad = run.adFile;
  std::string name = advertisementFileName(n);
  ad.open(run.fileSystem, name);  // a missing file reads as an empty one
  std::string line;
  int lines = 0;
  while (!ad.atEnd()) {
    if (run.adFile.readLine(line)) {
      run.listFile.writeLine(line);
      ++lines;
    }
  }
  run.noteReadFailure(ad);
  if (run.observer != nullptr)
    run.observer->advertisementCopied(run, name, lines);
  run.listFile.writeLine(kPause);
  ad.close();
}

void writeAdvertisements(RunState& run) {
  run.listFile.writeLine(kPause);
  int adTotal = nearestWhole(numericValue(run.settings.adCount));
  run.console.showLine("");
  run.console.showText("Adding BBS ANSI Advertisements.");
  if (adTotal == 0) {
    run.console.showLine("   No Ads found");
  }
  run.console.showLine("");
  for (int n = 1; n <= adTotal; ++n)
    copyAdvertisement(run, n);
}

void writeClosingBlock(RunState& run) {
  const Settings& settings = run.settings;
  TextAppender& list = run.listFile;
  if (settings.textMode) {
    list.writeLine(run.ruleLine);
    list.writeLine(kCreditLine);
    list.writeLine(run.ruleLine);
  } else {
    list.writeLine(settings.ruleColour + run.ruleLine);
    list.writeLine(settings.titleColour + invitationLine(settings.answerPath));
    list.writeLine(settings.ruleColour + copiesOf(kListWidth, kSingleLine));
    list.writeLine(settings.titleColour + std::string(kCreditLine));
    list.writeLine(settings.ruleColour + run.ruleLine);
  }
  list.writeLine("");
}

}  // namespace

std::string questionnaireNumber(std::string_view answerPath) {
  std::string_view name = fileNamePart(answerPath);
  std::string_view seventh = midChars(name, 7, 1);
  return std::string(seventh == "0" ? midChars(name, 8, 1) : midChars(name, 7, 2));
}

std::string invitationLine(std::string_view answerPath) {
  return "SysOp's... Press <Q> on the Main Menu, then fill out questionnair number " +
         questionnaireNumber(answerPath);
}

std::string advertisementFileName(int n) {
  return "ad#" + decimalDigits(n) + ".bbs";
}

void writeCollectedBoards(RunState& run) {
  if (run.settings.sortState == SortState::collecting) {
    run.settings.sortState = SortState::emitting;
    writeBoardLine(run);
  }
}

void finishRun(RunState& run) {
  writeCollectedBoards(run);
  run.listFile.writeLine("");
  if (!run.settings.textMode && run.settings.adsEnabled)
    writeAdvertisements(run);
  writeClosingBlock(run);
  run.console.showLine("Done!");
  run.closeAllFiles();
}

}  // namespace boardlst
