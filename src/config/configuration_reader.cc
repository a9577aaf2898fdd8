// Reading boardlst.cfg; see configuration_reader.h.
#include "config/configuration_reader.h"

#include "base/number.h"
#include "base/run_observer.h"
#include "base/text.h"
#include "base/text_reader.h"

namespace boardlst {
namespace {

constexpr char kDoubleLine = static_cast<char>(205);

ColourCode colourCode(std::string_view line) {
  // E.g. a line "14" gives "@014@"; the line is not checked, so an empty one gives "@0@".
  return "@0" + std::string(line) + "@";
}

std::string firstCharUpper(std::string_view line) {
  // The first character upper-cased, so "s" and "S" match the same test.
  return upperCased(firstChars(line, 1));
}

struct SortKeyEntry {
  char letter;
  SortKey key;
  const char* name;
};

// The letters are upper case because the sort line's last character is upper-cased before the
// lookup.
constexpr SortKeyEntry kSortKeys[] = {
    {'N', byName, "BBS Name"},         {'A', byAreaCode, "Area Code"},
    {'S', bySoftware, "Software"},     {'B', byBaud, "BAUD Rate"},
    {'P', byPrefix, "Prefix"},         {'R', byFlag1, "Off line Readers"},
    {'G', byFlag2, "Game Boards"},     {'F', byFlag3, "File Boards"},
    {'D', byFlag4, "Adult to Family"},
};

// Line 23: its first character asks for the sort, its last one names the column.
void applySortLine(Settings& settings, std::string_view line) {
  // Asking for the sort and naming the column are separate: a line not starting with S still sets
  // sortKey but leaves sorted false.
  if (firstCharUpper(line) == "S")
    settings.sorted = true;
  std::string last = upperCased(lastChars(line, 1));
  for (const SortKeyEntry& entry : kSortKeys) {
    // The size test covers an empty line; an unknown letter leaves sortKey at noSortKey and
    // sortKeyName empty.
    if (last.size() == 1 && last[0] == entry.letter) {
      settings.sortKey = entry.key;
      settings.sortKeyName = entry.name;
    }
  }
}

// Applies line number lineNumber; returns false when the line ends the reading (line 16).
bool applyLine(Settings& settings, int lineNumber, std::string_view line) {
  switch (lineNumber) {
    case 1: settings.boardName = line; break;
    case 2: settings.answerPath = line; break;
    case 3:
      // Only a lone T, in either case, selects text mode; "TEXT" does not.
      if (upperCased(line) == "T")
        settings.textMode = true;
      break;
    case 4: settings.ruleColour = colourCode(line); break;
    // A title colour of 0 would be black on black; the host board's convention makes it red.
    case 5: settings.titleColour = colourCode(line == "0" ? "4" : line); break;
    case 6: settings.legendColour = colourCode(line); break;
    case 7: settings.headerColour = colourCode(line); break;
    case 8: settings.rowColourA = colourCode(line); break;
    case 9: settings.rowColourB = colourCode(line); break;
    case 10:
      // Any answer but N enables ads, an empty line included; the line is kept as written, e.g.
      // "3" gives adCount "3".
      if (upperCased(line) != "N") {
        settings.adsEnabled = true;
        settings.adCount = line;
      }
      break;
    case 11:
    case 12:
    case 13:
    case 14: {
      std::size_t flag = static_cast<std::size_t>(lineNumber - 11);
      settings.flagNames[flag] = line;
      settings.flagLetters[flag] = firstChars(line, 1);
      break;
    }
    case 15: settings.nodeCount = wholeValue(line); break;
    case 16:
      // A rule line given as "-" or starting with a blank means the double line, and ends the
      // configuration: older setups stop here.
      if (!line.empty() && (line[0] == '-' || line[0] == ' ')) {
        settings.ruleChar = static_cast<unsigned char>(kDoubleLine);
        return false;
      }
      settings.ruleChar = wholeValue(line);
      break;
    case 17:
      if (upperCased(line) == "H")
        settings.repeatHeaders = true;
      break;
    case 18:
      if (settings.repeatHeaders)
        settings.firstPageRows = wholeValue(line);
      break;
    case 19:
      if (settings.repeatHeaders)
        settings.pageRows = wholeValue(line);
      break;
    case 20:
      // Only the single digits 1 to 4 count; anything else, "0" or "5" included, leaves
      // infoLineCount at 0.
      if (line == "1" || line == "2" || line == "3" || line == "4") {
        settings.infoLineCount = static_cast<std::int16_t>(line[0] - '0');
      }
      break;
    case 21:
      if (settings.infoLineCount >= 1)
        settings.infoColour = colourCode(line);
      break;
    case 22:
      // Only the first character decides whether a title is set; the title is then cut from the
      // same line after it.
      if (firstCharUpper(line) == "T") {
        settings.customTitle = midChars(line, 3, 28);
        settings.customTitleSet = true;
      }
      break;
    case 23: applySortLine(settings, line); break;
  }
  return true;
}

std::string flagLetterHeaderOf(const Settings& settings) {
  std::string header;
  // E.g. letters "r", "g", "f", "d" give "R  G  F  D".
  for (std::size_t flag = 0; flag < settings.flagLetters.size(); ++flag) {
    if (flag > 0)
      header += "  ";
    header += upperCased(settings.flagLetters[flag]);
  }
  return header;
}

}  // namespace

Settings readConfiguration(FileSystem& fileSystem, TextReader& file, RunObserver* observer) {
  Settings settings;
  file.open(fileSystem, std::string(kConfigurationFileName));
  std::string line;
  int linesRead = 0;
  // line24 stands for all 23 lines read; it is lowered to endOfFile if an opened file runs short,
  // and notOpened is never changed.
  ConfigurationEnd end = file.isOpen() ? ConfigurationEnd::line24 : ConfigurationEnd::notOpened;
  for (int lineNumber = 1; lineNumber <= kConfigurationLines; ++lineNumber) {
    // atEnd is tested before readLine, so an empty or short file ends the loop here.
    if (file.atEnd() || !file.readLine(line)) {
      if (end == ConfigurationEnd::line24)
        end = ConfigurationEnd::endOfFile;
      break;
    }
    linesRead = lineNumber;
    if (observer != nullptr)
      observer->configurationLine(lineNumber, line);
    if (!applyLine(settings, lineNumber, line)) {
      end = ConfigurationEnd::ruleLine16;
      break;
    }
  }
  settings.flagLetterHeader = flagLetterHeaderOf(settings);
  if (observer != nullptr)
    observer->configurationEnded(settings, file, linesRead, end);
  return settings;
}

std::size_t flagNamesLength(const Settings& settings) {
  std::size_t total = 0;
  for (const std::string& name : settings.flagNames)
    total += name.size();
  return total;
}

bool flagNamesFit(const Settings& settings) {
  // Raw lengths are summed, trailing blanks included; e.g. four 9-character names make 36 and do
  // not fit.
  return flagNamesLength(settings) <= kFlagNamesMaxLength;
}

std::string flagNamesTooLongLine() {
  return "Your flag names are to long! Reduce them to " +
         decimalDigits(static_cast<std::int64_t>(kFlagNamesMaxLength)) +
         " characters in total length.";
}

}  // namespace boardlst
