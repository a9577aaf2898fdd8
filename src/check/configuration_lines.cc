// Explaining configuration lines; see configuration_lines.h.
#include "check/configuration_lines.h"

#include "base/text.h"
#include "check/visible_text.h"

namespace boardlst {
namespace {

// The kinds of text a configuration line may expect; fitsLine gives each kind its own test.
enum class Shape { text, fileName, oneLetter, colour, adCount, number, ruleLine };

struct LineMeaning {
  std::string_view sets;
  Shape shape;
};

// Indexed directly by line number: entry 0 is an empty placeholder, so kLines[1] is the board name
// and kLines[23] the sort, which is why lineSets and fitsLine accept only 1 to 23.
constexpr LineMeaning kLines[] = {
    {"", Shape::text},
    {"board name", Shape::text},
    {"answer file of node 1", Shape::fileName},
    {"output (T: plain text)", Shape::oneLetter},
    {"rule colour", Shape::colour},
    {"title colour", Shape::colour},
    {"legend colour", Shape::colour},
    {"column header colour", Shape::colour},
    {"odd row colour", Shape::colour},
    {"even row colour", Shape::colour},
    {"advertisements (N: none)", Shape::adCount},
    {"flag 1 name", Shape::text},
    {"flag 2 name", Shape::text},
    {"flag 3 name", Shape::text},
    {"flag 4 name", Shape::text},
    {"nodes", Shape::number},
    {"rule character", Shape::ruleLine},
    {"page headers (H: repeated)", Shape::oneLetter},
    {"rows on the first page", Shape::number},
    {"rows on later pages", Shape::number},
    {"info lines per board", Shape::number},
    {"info line colour", Shape::colour},
    {"title (T: custom)", Shape::text},
    {"sort (S + column letter)", Shape::text},
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An optional leading sign followed by at least one ASCII digit and nothing else: "-12" and "205"
// pass, while "", "+" and "12a" do not.
bool isWholeNumber(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    text.remove_prefix(1);
  if (text.empty())
    return false;
  for (char c : text) {
    if (!isDigit(c))
      return false;
  }
  return true;
}

// Needs three or more characters, no blank, at least one ASCII letter, and a dot or a path
// separator, so "ANSWER05.001" and "a/b" pass but "205" and "1F" do not.
bool looksLikeFileName(std::string_view text) {
  if (text.size() < 3 || text.find(' ') != std::string_view::npos)
    return false;
  bool letter = false;
  for (char c : text)
    letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return letter &&
         (text.find('.') != std::string_view::npos || text.find('/') != std::string_view::npos ||
          text.find('\\') != std::string_view::npos);
}

std::string colourValue(const ColourCode& code) {
  return visible(code);
}

std::string numberValue(std::int16_t number) {
  return decimalDigits(number);
}

}  // namespace

std::string_view lineSets(int lineNumber) {
  return lineNumber >= 1 && lineNumber <= 23 ? kLines[lineNumber].sets : std::string_view();
}

// Only the first and last characters are tested, and for a one-character text they are the same
// one; "9", "1F" and "a" pass, while "1G" and "123" fail.
bool isColourCode(std::string_view text) {
  return (text.size() == 1 || text.size() == 2) && isHexDigit(text[0]) && isHexDigit(text.back());
}

bool fitsLine(int lineNumber, std::string_view text) {
  if (lineNumber < 1 || lineNumber > 23)
    return false;
  switch (kLines[lineNumber].shape) {
    case Shape::text: return true;
    case Shape::fileName:
      // A file-name line also accepts any text of three or more characters that is not a whole
      // number, so only short texts and numbers such as "205" stand out as misplaced.
      return looksLikeFileName(text) || (text.size() > 2 && !isWholeNumber(text));
    case Shape::oneLetter: return text.size() <= 1;
    case Shape::colour: return isColourCode(text);
    // Compared after upper-casing, so "n" turns advertisements off just as "N" does.
    case Shape::adCount: return upperCased(text) == "N" || isWholeNumber(text);
    // An empty number line fits and leaves the setting as the run reads it.
    case Shape::number: return text.empty() || isWholeNumber(text);
    case Shape::ruleLine:
      return isWholeNumber(text) || (!text.empty() && (text[0] == '-' || text[0] == ' '));
  }
  return true;
}

// The tests run in order and the first match names the text: "1F" is a colour, "9" or "12" could
// be a number or a colour, "205" is a number, "T" is a one-letter choice, and anything left is a
// text.
std::string_view shapeOf(std::string_view text) {
  if (text.empty())
    return "an empty line";
  if (looksLikeFileName(text))
    return "a file name";
  if (isColourCode(text) && !isWholeNumber(text))
    return "a colour";
  if (isWholeNumber(text))
    return text.size() <= 2 ? "a number or a colour" : "a number";
  if (text.size() == 1)
    return "a one-letter choice";
  return "a text";
}

// Describes the parsed Settings rather than the line's text, so a finding can show how the run
// understood a line; lines outside 1 to 23 give "".
std::string valueOf(int lineNumber, const Settings& settings) {
  switch (lineNumber) {
    case 1: return quoted(settings.boardName);
    case 2: return quoted(settings.answerPath);
    case 3: return settings.textMode ? "plain text" : "coded output with display codes";
    case 4: return colourValue(settings.ruleColour);
    case 5: return colourValue(settings.titleColour);
    case 6: return colourValue(settings.legendColour);
    case 7: return colourValue(settings.headerColour);
    case 8: return colourValue(settings.rowColourA);
    case 9: return colourValue(settings.rowColourB);
    case 10:
      return settings.adsEnabled ? "advertisements on, count " + quoted(settings.adCount)
                                 : "no advertisements";
    case 11:
    case 12:
    case 13:
    case 14: {
      auto flag = static_cast<std::size_t>(lineNumber - 11);
      return "name " + quoted(settings.flagNames[flag]) + ", letter " +
             quoted(upperCased(settings.flagLetters[flag]));
    }
    case 15: return numberValue(settings.nodeCount) + " node(s)";
    case 16: return "rule character " + numberValue(settings.ruleChar);
    case 17: return settings.repeatHeaders ? "page headers repeated" : "no repeated page headers";
    // Row counts only matter with repeated page headers, so otherwise they are reported as unused,
    // whatever the line held.
    case 18: return settings.repeatHeaders ? numberValue(settings.firstPageRows) : "not used";
    case 19: return settings.repeatHeaders ? numberValue(settings.pageRows) : "not used";
    case 20: return numberValue(settings.infoLineCount) + " info line(s)";
    case 21: return settings.infoLineCount >= 1 ? colourValue(settings.infoColour) : "not used";
    case 22:
      return settings.customTitleSet ? "custom title " + quoted(settings.customTitle)
                                     : "standard title";
    case 23:
      if (!settings.sorted)
        return "not sorted";
      return settings.sortKey == noSortKey ? "sort asked, but no column: not sorted"
                                           : "sorted by " + settings.sortKeyName;
  }
  return "";
}

}  // namespace boardlst
