// What the operator set in boardlst.cfg, and the texts derived from it. Every field starts as the
// empty text, 0 or false: a line the configuration does not have leaves its field so.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace boardlst {

// A display code "@0" + the configuration line + "@"; empty when its line was not read.
using ColourCode = std::string;

// The column a sorted list is ordered by; 0 when the sort line names no known column.
enum SortKey : int {
  noSortKey = 0,
  byName = 1,
  byAreaCode = 2,
  bySoftware = 3,
  byBaud = 4,
  byPrefix = 5,
  // The four flag columns, whatever the operator named them on lines 11 to 14.
  byFlag1 = 6,
  byFlag2 = 7,
  byFlag3 = 8,
  byFlag4 = 9,
};

struct Settings {
  std::string boardName;   // line 1
  std::string answerPath;  // line 2: node 1's answer file, as configured
  bool textMode = false;   // line 3: plain text instead of display codes
  ColourCode ruleColour;   // line 4
  ColourCode titleColour;  // line 5
  ColourCode legendColour;
  ColourCode headerColour;
  ColourCode rowColourA;
  ColourCode rowColourB;                   // line 9
  bool adsEnabled = false;                 // line 10
  std::string adCount;                     // line 10, a number as written
  std::array<std::string, 4> flagNames;    // lines 11 to 14, as written
  std::array<std::string, 4> flagLetters;  // their first characters
  std::int16_t nodeCount = 0;              // line 15
  std::int16_t ruleChar = 0;               // line 16
  bool repeatHeaders = false;              // line 17
  std::int16_t firstPageRows = 0;          // line 18
  std::int16_t pageRows = 0;               // line 19
  std::int16_t infoLineCount = 0;          // line 20, 0 to 4
  ColourCode infoColour;                   // line 21
  bool customTitleSet = false;             // line 22
  std::string customTitle;
  bool sorted = false;  // line 23: the boards are ordered by sortKey before they are written
  SortKey sortKey = noSortKey;
  std::string sortKeyName;

  // The four flag letters, upper-cased, two blanks apart: the end of the column header.
  std::string flagLetterHeader;
};

}  // namespace boardlst
