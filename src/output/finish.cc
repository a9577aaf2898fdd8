// Advertisements and the closing block; see finish.h.
#include "output/finish.h"

#include "base/console.h"
#include "base/number.h"
#include "base/read_failure.h"
#include "base/run_observer.h"
#include "base/text.h"
#include "base/text_reader.h"
#include "config/settings.h"
#include "intake/node_files.h"
#include "output/list_header.h"
#include "output/list_writer.h"

namespace boardlst {

// The static_assert repeats the text because kCreditLine is an extern const rather than constexpr,
// so its size cannot be used there; changing the credit text means changing both literals, and
// both must stay exactly kListWidth (77) characters.
const std::string_view kCreditLine =
    "                 BOARDLST - BBS list builder for host boards             v2.1";
static_assert(std::string_view(
                  "                 BOARDLST - BBS list builder for host boards             v2.1")
                  .size() == kListWidth);

namespace {

constexpr int kSingleLine = 196;
constexpr std::string_view kPause = "@PAUSE@";

// Reads every line of ad#n.bbs into the list. A line readLine refuses is skipped, but the loop
// goes on until atEnd. A failed read is recorded in readFailure, which publishList reports at the
// end. The reader is closed afterwards, so the same TextReader can open the next advertisement.
void copyAdvertisement(ListWriter& list, TextReader& ad, ReadFailure& readFailure, int n) {
  std::string name = advertisementFileName(n);
  ad.open(list.fileSystem, name);  // a missing file reads as an empty one
  std::string line;
  int lines = 0;
  while (!ad.atEnd()) {
    if (ad.readLine(line)) {
      list.file.writeLine(line);
      ++lines;
    }
  }
  readFailure.note(ad);
  if (list.observer != nullptr)
    list.observer->advertisementCopied(name, ad, lines);
  // Each advertisement ends with a pause code, and writeAdvertisements writes one before the
  // first, so there is a pause between any two of them.
  list.file.writeLine(kPause);
  ad.close();
}

void writeAdvertisements(ListWriter& list, TextReader& adFile, ReadFailure& readFailure,
                         Console& console) {
  list.file.writeLine(kPause);
  // The advertisement count comes from a configuration text turned into a number and rounded by
  // nearestWhole. For example, "3" copies ad#1.bbs, ad#2.bbs and ad#3.bbs. A count below 1 copies
  // nothing.
  int adTotal = nearestWhole(numericValue(list.settings.adCount));
  console.showLine("");
  console.showText("Adding BBS ANSI Advertisements.");
  // Only a count of exactly zero prints the notice; a negative count prints nothing and copies
  // nothing.
  if (adTotal == 0) {
    console.showLine("   No Ads found");
  }
  console.showLine("");
  for (int n = 1; n <= adTotal; ++n)
    copyAdvertisement(list, adFile, readFailure, n);
}

void writeClosingBlock(ListWriter& writer) {
  const Settings& settings = writer.settings;
  TextAppender& list = writer.file;
  // Text output gets only rule, credit and rule. Coded output also gets the questionnaire
  // invitation and a line of kSingleLine characters, each line preceded by its colour code.
  if (settings.textMode) {
    list.writeLine(writer.ruleLine);
    list.writeLine(kCreditLine);
    list.writeLine(writer.ruleLine);
  } else {
    list.writeLine(settings.ruleColour + writer.ruleLine);
    list.writeLine(settings.titleColour + invitationLine(settings.answerPath));
    list.writeLine(settings.ruleColour + copiesOf(kListWidth, kSingleLine));
    list.writeLine(settings.titleColour + std::string(kCreditLine));
    list.writeLine(settings.ruleColour + writer.ruleLine);
  }
  list.writeLine("");
}

}  // namespace

// Traced with the header's example: for ANSWER05.001, the seventh character is "0", so only the
// eighth, "5", is taken; for ANSWER15.001, the seventh is "1", so both "15" are taken.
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

// writeClosingBlock reuses writer.ruleLine, which writeListHeader builds, so the header must be
// written before this runs.
void finishRun(ListWriter& list, TextReader& adFile, ReadFailure& readFailure, Console& console) {
  list.file.writeLine("");
  if (!list.settings.textMode && list.settings.adsEnabled)
    writeAdvertisements(list, adFile, readFailure, console);
  writeClosingBlock(list);
  console.showLine("Done!");
}

}  // namespace boardlst
