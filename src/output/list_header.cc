// The list header block; see list_header.h.
#include "output/list_header.h"

#include "base/text.h"
#include "config/settings.h"
#include "output/list_writer.h"

namespace boardlst {

// The rule is kListWidth copies of the configured rule character.
std::string ruleLine(const Settings& settings) {
  return copiesOf(kListWidth, settings.ruleChar);
}

// The board name is followed by two blanks and then the custom title or the stock one.
std::string titleLine(const Settings& settings) {
  if (settings.customTitleSet)
    return settings.boardName + "  " + settings.customTitle;
  return settings.boardName + "  List of BBS's";
}

std::string sortedByLine(const Settings& settings) {
  // A fixed indent of 28 blanks; coded output puts the grey code after the indent, so it takes no
  // visible room.
  std::string indent(28, ' ');
  if (settings.textMode)
    return indent + "Sorted by " + settings.sortKeyName;
  return indent + "@07@Sorted by " + settings.sortKeyName;
}

// "B = Baud" is fixed, and each configured flag follows with its letter upper-cased and the name's
// trailing blanks dropped. For example, letter "a" and name "Adult  " add "   A = Adult".
// flagLetters is indexed by the count of flagNames, so there must be at least as many letters.
std::string legendLine(const Settings& settings) {
  std::string line = "Flags: B = Baud";
  for (std::size_t flag = 0; flag < settings.flagNames.size(); ++flag) {
    line += "   " + upperCased(settings.flagLetters[flag]) + " = ";
    line += withoutTrailingBlanks(settings.flagNames[flag]);
  }
  return line;
}

std::string columnHeaderLine(const Settings& settings) {
  return "BBS Name                  Phone #       Software            B      " +
         settings.flagLetterHeader;
}

void openListFile(ListWriter& list) {
  list.file.open(list.fileSystem);
}

// Stores the rule, legend and column header in the writer, where page headers and
// writeClosingBlock take them again; this must run before any board is written.
void writeListHeader(ListWriter& writer) {
  const Settings& settings = writer.settings;
  TextAppender& list = writer.file;
  bool coded = !settings.textMode;

  writer.ruleLine = ruleLine(settings);
  // Only coded output starts with a clear-screen code.
  list.writeLine((coded ? "@CLS@" + settings.ruleColour : "") + writer.ruleLine);
  list.writeLine((coded ? settings.titleColour : "") + titleLine(settings));
  list.writeLine((coded ? settings.ruleColour : "") + writer.ruleLine);
  // An unsorted coded list gets a blank line where the sorted-by line would be, so its header has
  // the same number of lines; unsorted text output has one line fewer.
  if (settings.sorted) {
    list.writeLine(sortedByLine(settings));
  } else if (coded) {
    list.writeLine("");
  }
  list.writeLine("");

  writer.legendLine = legendLine(settings);
  list.writeLine((coded ? settings.legendColour : "") + writer.legendLine);
  list.writeLine("");

  writer.columnHeaderLine = columnHeaderLine(settings);
  list.writeLine((coded ? settings.headerColour : "") + writer.columnHeaderLine);
  list.writeLine("");
}

}  // namespace boardlst
