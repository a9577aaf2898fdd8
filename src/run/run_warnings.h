// The kinds of findings, one row each: every finding --check reports is one of these, and a run
// warns of the same ones on standard error (--strict refuses to publish with any). The words are
// what --help and the documents list (a test holds README.md, the manual page and the Windows
// README to this table).
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace boardlst {

enum class FindingKind {
  configurationMissing,
  configurationShort,
  configurationBlanks,
  mixedLineEnds,
  answerFileName,
  ambiguousName,
  unlistedDirectory,
  notAColour,
  ruleCharacter,
  ruleLineEndsReading,
  flagNamesTooLong,
  sortLetter,
  pageRows,
  infoLineCount,
  nodeCount,
  unreadFiles,
  answerFileUnreadable,
  noAnswerFiles,
  noBoards,
  textEndInAnswers,
  answerFileChanged,
  foreignText,
  callerCodes,
  boardOverlap,
  nameless,
  shortPhone,
  phoneCut,
  answerCut,
  emptyFlag,
  unknownPhone,
  listedTwice,
  advertisements,
  cannotPublish,
};

struct FindingKindRow {
  FindingKind kind;
  std::string_view words;  // for --help and the documents, and the run's count of a kind
};

inline constexpr FindingKindRow kFindingKinds[] = {
    {FindingKind::configurationMissing, "boardlst.cfg missing or unreadable"},
    {FindingKind::configurationShort,
     "boardlst.cfg shorter than 23 lines, or with an extra line at its top"},
    {FindingKind::configurationBlanks, "a configuration line with blanks or tabs around its value"},
    {FindingKind::mixedLineEnds, "a file with mixed line ends"},
    {FindingKind::answerFileName, "an answer file name that forms odd node file names"},
    {FindingKind::ambiguousName, "a file with several other-cased names and none exact"},
    {FindingKind::unlistedDirectory, "a directory that cannot be listed"},
    {FindingKind::notAColour, "a colour that is not a display colour"},
    {FindingKind::ruleCharacter, "a rule character that is not a number from 1 to 255, or 26"},
    {FindingKind::ruleLineEndsReading, "a rule line that ends the reading at line 16"},
    {FindingKind::flagNamesTooLong, "flag names longer than 34 characters together"},
    {FindingKind::sortLetter, "a sort letter that names no column"},
    {FindingKind::pageRows, "page headers that never come"},
    {FindingKind::infoLineCount, "an info line count other than 0 to 4"},
    {FindingKind::nodeCount, "a node count below 1 or above 999"},
    {FindingKind::unreadFiles, "answer files that no node reads"},
    {FindingKind::answerFileUnreadable, "an answer file that cannot be read"},
    {FindingKind::noAnswerFiles, "no answer file found for any node (or none named)"},
    {FindingKind::noBoards, "no boards in the answer files found"},
    {FindingKind::textEndInAnswers, "a Ctrl-Z inside an answer file"},
    {FindingKind::answerFileChanged, "an answer file that changed while it was read"},
    {FindingKind::foreignText, "UTF-8 text or a byte order mark in a file"},
    {FindingKind::callerCodes, "answers that held callers' codes, taken out"},
    {FindingKind::boardOverlap, "a board that starts before the previous one ended"},
    {FindingKind::nameless, "a board listed without a name"},
    {FindingKind::shortPhone, "a phone shorter than 12 characters"},
    {FindingKind::phoneCut, "a phone number cut to its column (a wrong number)"},
    {FindingKind::answerCut, "an answer cut to its column (its end is not listed)"},
    {FindingKind::emptyFlag, "an empty flag answer"},
    {FindingKind::unknownPhone, "a phone answer that is neither a number nor an address"},
    {FindingKind::listedTwice, "a board listed twice"},
    {FindingKind::advertisements, "more advertisements configured than present"},
    {FindingKind::cannotPublish,
     "a list that cannot be put in place (--check only: a run "
     "says so as it fails)"},
};

inline constexpr std::size_t kFindingKindCount = std::size(kFindingKinds);

constexpr std::string_view wordsOf(FindingKind kind) {
  return kFindingKinds[static_cast<std::size_t>(kind)].words;
}

// Each row stands at its kind's place, so wordsOf is a look-up.
static_assert([] {
  for (std::size_t n = 0; n < kFindingKindCount; ++n) {
    if (static_cast<std::size_t>(kFindingKinds[n].kind) != n)
      return false;
  }
  return true;
}());

}  // namespace boardlst
