// The answer file's format, in one table: which tag fills which field of a board, and from which
// column the answer is read. The reader works from this table, and a test holds the manual page's
// and the Windows README's ANSWER FILES tables to it.
#pragma once

#include <cstddef>
#include <string_view>

#include "intake/record_table.h"

namespace boardlst {

// Columns 1 to 9 hold the tag; column 10 separates tag and answer, whatever it holds.
inline constexpr std::size_t kTagLength = 9;
inline constexpr std::size_t kAnswerColumn = 11;

struct AnswerTag {
  std::string_view tag;      // exactly, case and all: "[Ref:009]"
  BoardField field;          // the field it fills; it keeps kFieldWidths[field] characters
  std::string_view label;    // the field as the checking report names it
  int infoLine;              // 1 to 4 for a description line, taken up to line 20's count; else 0
  std::string_view meaning;  // for the documents
};

inline constexpr AnswerTag kAnswerTags[] = {
    {"[Ref:009]", BoardField::bbsName, "name", 0, "the board's name"},
    {"[Ref:010]", BoardField::phone, "phone", 0, "its phone number, as XXX-XXX-XXXX"},
    {"[Ref:011]", BoardField::software, "software", 0, "its BBS software"},
    {"[Ref:012]", BoardField::baud, "baud", 0, "its top speed"},
    {"[Ref:013]", BoardField::flag1, "flag 1", 0, "flag 1 (line 11), e.g. Y or N"},
    {"[Ref:014]", BoardField::flag2, "flag 2", 0, "flag 2 (line 12)"},
    {"[Ref:015]", BoardField::flag3, "flag 3", 0, "flag 3 (line 13)"},
    {"[Ref:016]", BoardField::flag4, "flag 4", 0, "flag 4 (line 14)"},
    {"[Ref:024]", BoardField::info1, "info 1", 1, "description line 1"},
    {"[Ref:025]", BoardField::info2, "info 2", 2, "description line 2"},
    {"[Ref:026]", BoardField::info3, "info 3", 3, "description line 3"},
    {"[Ref:027]", BoardField::info4, "info 4", 4, "description line 4"},
};

// The two digits nn of a tag "[Ref:0nn]"; the reader tells lines apart by that number.
constexpr int answerTagNumber(std::string_view tag) {
  return (tag[6] - '0') * 10 + (tag[7] - '0');
}

// The tag of answer number n (9 for "[Ref:009]"), or null when no tag has that number.
constexpr const AnswerTag* answerTagOfNumber(int n) {
  for (const AnswerTag& tag : kAnswerTags) {
    if (answerTagNumber(tag.tag) == n)
      return &tag;
  }
  return nullptr;
}

// The tag that fills field.
constexpr const AnswerTag& answerTagOfField(BoardField field) {
  for (const AnswerTag& tag : kAnswerTags) {
    if (tag.field == field)
      return tag;
  }
  return kAnswerTags[0];  // never: every field has its tag
}

// The width a tag's field keeps.
constexpr std::size_t answerTagWidth(const AnswerTag& tag) {
  return kFieldWidths[static_cast<std::size_t>(tag.field)];
}

}  // namespace boardlst
