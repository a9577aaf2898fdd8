// The findings; see findings.h.
#include "check/findings.h"

#include <map>
#include <utility>

#include "address/board_address.h"
#include "base/number.h"
#include "base/text.h"
#include "check/board_findings.h"
#include "check/configuration_lines.h"
#include "check/foreign_text.h"
#include "check/observations.h"
#include "check/visible_text.h"
#include "config/configuration_reader.h"
#include "intake/answer_tags.h"
#include "intake/node_files.h"
#include "intake/record_table.h"
#include "output/finish.h"
#include "output/list_writer.h"

namespace boardlst {
namespace {

// The last configuration line; addConfigurationLength reports a file whose reading ended before
// it.
constexpr int kLastLine = kConfigurationLines;
// The highest node number that still has an answer file; the node-count finding names 999 as that
// limit.
constexpr int kHighestNode = kFirstNodeWithoutFile - 1;
// More advertisements than this is a slip of the ad count (each one ends in a pause).
constexpr std::size_t kSensibleAds = 99;

std::string configLine(int lineNumber) {
  return std::string(kConfigurationFileName) + " line " + decimalDigits(lineNumber);
}

const std::string* lineText(const Observations& seen, int lineNumber) {
  const auto& line = seen.configurationLines[static_cast<std::size_t>(lineNumber)];
  return line ? &*line : nullptr;
}

// Lone LFs among CR line ends: the run keeps each inside its line's text (made blank in an answer),
// so the lines around it run together. Converting the file would make a caller's LF a line end,
// and what the caller typed after it a line of its own (a forged tag), so the advice is to mend
// the lines by hand.
void addLineEnds(FindingList& list, const FileSeen& file, std::string_view what,
                 std::string_view advice) {
  const TextReader::LineEnds& ends = file.lineEnds;
  // Nothing to report when the file was not opened, holds no lone LF, or uses LF line ends
  // throughout, since in that last case each LF is a line end of its own.
  if (!file.opened || ends.lf == 0 || file.lfLineEnds)
    return;
  // Prefers the name found on disk under other capitals, so the operator is pointed at the file
  // that was actually read.
  std::string diskName = file.match.name.empty() ? file.name : file.match.name;
  // For example, 3 lone LFs in a file with 40 CR LF and 2 bare CR line ends gives "3 lone LFs
  // among 42 CR line ends".
  list.add(FindingKind::mixedLineEnds, diskName,
           "has mixed line ends (" + decimalDigits(ends.lf) + " lone LFs among " +
               decimalDigits(ends.crLf + ends.cr) +
               " CR line ends), so the lines around each LF run together and " + std::string(what) +
               "; " + std::string(advice));
}

// The name a file was looked for under, when it was not found exactly. Reading a file under
// other capitals is what DOS does, so that is a note of the report, not a finding; several
// candidates leave the file unread.
void addNameMatch(FindingList& list, const FileSeen& file) {
  const NameMatch& match = file.match;
  // Each caller reports a missing file in its own words, and a case variant was read, so only
  // ambiguous and unlisted names give a finding here.
  switch (match.kind) {
    case NameMatch::Kind::exact:
    case NameMatch::Kind::caseVariant:
    case NameMatch::Kind::missing: return;
    case NameMatch::Kind::ambiguous: {
      std::string names;
      for (const std::string& variant : match.variants)
        names += (names.empty() ? "" : ", ") + variant;
      list.add(FindingKind::ambiguousName, file.name,
               "not found, and " + names +
                   " differ from it only in case, so none of them was read; keep one of them");
      return;
    }
    case NameMatch::Kind::unlisted:
      list.add(FindingKind::unlistedDirectory, file.name,
               "not found, and its directory cannot be listed (" + match.reason +
                   ") to look for it in other case; let the run read the directory");
      return;
  }
}

// A line left out shifts every later line: say where the texts seem to have gone.
std::string shiftedLines(const Observations& seen) {
  std::string shifts;
  int shown = 0;
  for (int n = 2; n <= seen.configurationLinesRead && shown < 3; ++n) {
    const std::string* text = lineText(seen, n);
    if (text == nullptr || fitsLine(n, *text))
      continue;
    shifts += (shifts.empty() ? "" : ", ") + std::string("line ") + decimalDigits(n) + " (" +
              std::string(lineSets(n)) + ") looks like " + std::string(shapeOf(*text));
    ++shown;
  }
  return shifts;
}

// Which line was most likely left out: lines from it on all have the shape of the line after
// their own, and the first line standing wrong is at or after it. Gives "" when no line stands
// wrong, else "line 7 (column header colour)" or "one of lines 5 to 7".
std::string missingLine(const Observations& seen) {
  int read = seen.configurationLinesRead;
  int firstWrong = 0;
  // Finds the first line from 2 on whose text lacks its own line's shape.
  for (int n = 2; n <= read && firstWrong == 0; ++n) {
    const std::string* text = lineText(seen, n);
    if (text != nullptr && !fitsLine(n, *text))
      firstWrong = n;
  }
  if (firstWrong == 0)
    return "";
  int from = firstWrong;
  while (from > 1) {
    const std::string* text = lineText(seen, from - 1);
    if (text == nullptr || !fitsLine(from, *text))
      break;
    --from;
  }
  // Every line read from firstWrong on must agree with a shift by one. An unread line, or a
  // non-empty text that fits its own line but not the next, means the lines were not simply
  // shifted, and then no guess is given.
  for (int n = firstWrong; n <= read; ++n) {
    const std::string* text = lineText(seen, n);
    if (text == nullptr)
      return "";
    if (!text->empty() && !fitsLine(n + 1, *text) && fitsLine(n, *text))
      return "";  // a line in its place after all: not one line left out
  }
  if (from == firstWrong)
    return "line " + decimalDigits(from) + " (" + std::string(lineSets(from)) + ")";
  return "one of lines " + decimalDigits(from) + " to " + decimalDigits(firstWrong) + " (" +
         std::string(lineSets(from)) + " ... " + std::string(lineSets(firstWrong)) + ")";
}

void addConfigurationLength(FindingList& list, const Observations& seen) {
  int read = seen.configurationLinesRead;
  // No length finding when the file was not opened, when a rule line on 16 ended the reading
  // (addSettings reports that), or when all lines were read.
  if (seen.configurationEnd == ConfigurationEnd::notOpened ||
      seen.configurationEnd == ConfigurationEnd::ruleLine16 || read >= kLastLine)
    return;
  std::string shifts = shiftedLines(seen);
  std::string missing = missingLine(seen);
  list.add(FindingKind::configurationShort, configLine(read),
           "the file ends after " + decimalDigits(read) + " of its 23 lines" +
               (shifts.empty() ? "" : " (" + shifts + ")") +
               "; every later setting keeps its default" +
               (shifts.empty() ? "" : ", and a line left out shifts the ones after it") +
               (missing.empty() ? "" : "; the line left out is most likely " + missing) +
               "; write all 23 lines (see boardlst(1))");
}

// An empty line added at the top shifts every line down by one: line 2 then holds the board
// name, and line 3 the answer file name.
void addExtraTopLine(FindingList& list, const Observations& seen) {
  const std::string* first = lineText(seen, 1);
  const std::string* second = lineText(seen, 2);
  const std::string* third = lineText(seen, 3);
  if (first == nullptr || second == nullptr || third == nullptr ||
      first->find_first_not_of(" \t") != std::string::npos || shapeOf(*second) == "a file name" ||
      shapeOf(*third) != "a file name")
    return;
  list.add(FindingKind::configurationShort, configLine(1),
           "the first line is empty and line 3 holds a file name " + quoted(*third) +
               ": a line added at the top shifts every setting down by one; remove it");
}

void addPath(FindingList& list, const Observations& seen) {
  const std::string& path = seen.settings.answerPath;
  if (lineText(seen, 2) == nullptr)
    return;
  const NameRules& rules = seen.nameRules;
  // A leading blank is always part of the name; a trailing one is reported only where the name
  // rules do not drop trailing blanks.
  if (!path.empty() && (path.front() == ' ' || (path.back() == ' ' && !rules.dropsTrailingBlanks)))
    list.add(FindingKind::answerFileName, configLine(2),
             "the answer file name " + quoted(path) +
                 " has blanks at its start or end, which are part of the name; "
                 "remove them");
  // On a file system without DOS paths, a drive letter such as "C:" or any backslash cannot name
  // the file.
  if (!rules.dosPaths &&
      ((path.size() >= 2 && path[1] == ':') || path.find('\\') != std::string::npos))
    list.add(FindingKind::answerFileName, configLine(2),
             "the answer file name " + quoted(path) +
                 " is a DOS path (drive letter or backslashes), which names no "
                 "file here; write the Linux path with /");
  // The questionnaire number matters only in coded output, so plain text mode returns before it is
  // checked.
  if (seen.settings.textMode)
    return;
  std::string number = questionnaireNumber(path);
  // The two characters are counted from the start of fileNamePart(path) rather than from the start
  // of the whole path.
  std::string_view digits = midChars(fileNamePart(path), 7, 2);
  bool twoDigits = digits.size() == 2 && digits[0] >= '0' && digits[0] <= '9' && digits[1] >= '0' &&
                   digits[1] <= '9';
  // Both characters must be ASCII digits; otherwise the finding also quotes the number the closing
  // invitation would name.
  if (!twoDigits)
    list.add(FindingKind::answerFileName, configLine(2),
             "characters 7 and 8 of the answer file name " + quoted(path) +
                 " should be the questionnaire's two-digit number; the closing "
                 "invitation names questionnaire " +
                 quoted(number) + "; name the file e.g. ANSWER05.001");
}

void addColours(FindingList& list, const Observations& seen) {
  // Colours only matter in coded output, so plain text mode skips this check.
  if (seen.settings.textMode)
    return;
  for (int n : {4, 5, 6, 7, 8, 9, 21}) {
    const std::string* text = lineText(seen, n);
    if (text == nullptr || isColourCode(*text) || (n == 21 && seen.settings.infoLineCount == 0))
      continue;
    list.add(FindingKind::notAColour, configLine(n),
             quoted(*text) + " (" + std::string(lineSets(n)) +
                 ") is not a colour; write one or two hexadecimal digits, e.g. 9 "
                 "or 1F");
  }
}

void addSettings(FindingList& list, const Observations& seen) {
  const Settings& settings = seen.settings;
  if (seen.configurationEnd == ConfigurationEnd::ruleLine16)
    list.add(FindingKind::ruleLineEndsReading, configLine(16),
             "the rule line " + quoted(*lineText(seen, 16)) +
                 " starts with \"-\" or a blank, which ends the reading here; "
                 "lines 17 to 23 are not read and keep their defaults; write "
                 "205 for the double line to go on reading");
  // The run itself refuses flag names longer than kFlagNamesMaxLength together, so the finding
  // quotes the line the run stops with.
  if (!flagNamesFit(settings))
    list.add(FindingKind::flagNamesTooLong, configLine(11),
             "the flag names on lines 11 to 14 are " + decimalDigits(flagNamesLength(settings)) +
                 " characters together, more than " +
                 decimalDigits(static_cast<std::int64_t>(kFlagNamesMaxLength)) +
                 ": the run stops with \"" + flagNamesTooLongLine() +
                 "\" and writes no list; shorten them");
  // A sort was asked for, but the key resolved to noSortKey: the header still says "Sorted by ",
  // yet the rows keep their order.
  if (const std::string* sort = lineText(seen, 23);
      sort != nullptr && settings.sorted && settings.sortKey == noSortKey)
    list.add(FindingKind::sortLetter, configLine(23),
             quoted(*sort) +
                 " asks for a sort, but its last letter names no column: the list says "
                 "\"Sorted by \" and is not sorted; end the line with one of N A S B P R G F D");
  if (settings.repeatHeaders) {
    for (int n : {18, 19}) {
      std::int16_t rows = n == 18 ? settings.firstPageRows : settings.pageRows;
      if (rows <= 0)
        list.add(FindingKind::pageRows, configLine(n),
                 "page headers are on, but " + std::string(lineSets(n)) + " is " +
                     decimalDigits(rows) +
                     ", so that page header never comes; write a row count "
                     "above 0");
    }
  }
  if (const std::string* info = lineText(seen, 20);
      info != nullptr && !info->empty() &&
      !(info->size() == 1 && (*info)[0] >= '0' && (*info)[0] <= '4'))
    list.add(FindingKind::infoLineCount, configLine(20),
             quoted(*info) +
                 " is not an info line count from 0 to 4, so no info line is "
                 "listed; write 0, 1, 2, 3 or 4");
  if (lineText(seen, 15) != nullptr && settings.nodeCount <= 0)
    list.add(FindingKind::nodeCount, configLine(15),
             "the node count is " + decimalDigits(settings.nodeCount) +
                 ", so only node 1's answer file is read; write the number of "
                 "nodes, 1 or more");
  if (settings.nodeCount > kHighestNode)
    list.add(FindingKind::nodeCount, configLine(15),
             "the node count is " + decimalDigits(settings.nodeCount) +
                 ", but three digits name nodes up to 999 only: nodes from "
                 "1000 on have no answer file and are passed over; write at "
                 "most 999");
}

// Blanks or tabs around a value the run reads as a number, a colour or a letter change it (a
// colour "9 " is written "@09 @"); around a text, a tab is never meant.
void addConfigurationBlanks(FindingList& list, const Observations& seen) {
  for (int n = 1; n <= kLastLine; ++n) {
    const std::string* text = lineText(seen, n);
    if (text == nullptr || text->empty() || n == 2)  // line 2: see addPath
      continue;
    bool textLine = n == 1 || (n >= 11 && n <= 14) || n == 22;
    std::string_view around = textLine ? "\t" : " \t";
    bool starts = around.find(text->front()) != std::string_view::npos;
    bool ends = around.find(text->back()) != std::string_view::npos;
    if (n == 16 && text->front() == ' ')
      starts = false;  // a rule line starting with a blank ends the reading: see addSettings
    if (!starts && !ends)
      continue;
    list.add(FindingKind::configurationBlanks, configLine(n),
             quoted(*text) + " (" + std::string(lineSets(n)) + ") has " +
                 (starts && ends ? "blanks or tabs at its start and end"
                  : starts       ? "a blank or tab at its start"
                                 : "a blank or tab at its end") +
                 ", which the run takes as part of the value (" + valueOf(n, seen.settings) +
                 "); remove them");
  }
}

// A byte order mark or UTF-8 in a text the list shows: callers' terminals show code page 437.
void addConfigurationText(FindingList& list, const Observations& seen) {
  if (seen.configuration.byteOrderMark)
    list.add(FindingKind::foreignText, configLine(1),
             "the file starts with a UTF-8 byte order mark, which the run takes as part of the "
             "board name: callers see " +
                 asCallersSeeIt(lineText(seen, 1) != nullptr ? *lineText(seen, 1) : "") +
                 "; save the file without it (as plain text, not UTF-8)");
  for (int n : {1, 11, 12, 13, 14, 22}) {
    const std::string* text = lineText(seen, n);
    std::size_t mark = n == 1 && seen.configuration.byteOrderMark ? 3 : 0;
    if (text == nullptr || !holdsUtf8(std::string_view(*text).substr(mark)))
      continue;
    list.add(FindingKind::foreignText, configLine(n),
             quoted(*text) + " (" + std::string(lineSets(n)) +
                 ") holds UTF-8 text, which callers see as " + asCallersSeeIt(*text) +
                 "; write it in code page 437 or plain ASCII");
  }
}

// Node n's file is named from the first nine characters of node 1's and the node number: a name
// of other length than 12 gives names nobody meant.
void addNodeFileNames(FindingList& list, const Observations& seen) {
  const std::string& path = seen.settings.answerPath;
  std::string_view name = fileNamePart(path);
  if (lineText(seen, 2) == nullptr || path.empty() || name.size() == 12 ||
      seen.settings.nodeCount < 2)
    return;
  // With 3 nodes the message names the files of nodes 2 and 3; with more nodes it adds ", ...".
  list.add(FindingKind::answerFileName, configLine(2),
           "the answer file name " + quoted(std::string(name)) + " is " +
               decimalDigits(static_cast<std::int64_t>(name.size())) +
               " characters, not 12, so the other nodes' files are looked for as " +
               nodeFileName(path, 2) +
               (seen.settings.nodeCount > 2 ? ", " + nodeFileName(path, 3) : "") +
               (seen.settings.nodeCount > 3 ? ", ..." : "") +
               " (the first nine characters and the node number); name the files with 12 "
               "characters, e.g. ANSWER05.001, ANSWER05.002");
}

// The rule character is a code from 1 to 255; other text gives NUL bytes or a character nobody
// chose, and 26 (Ctrl-Z) ends the list's text for most viewers.
void addRuleCharacter(FindingList& list, const Observations& seen) {
  const std::string* text = lineText(seen, 16);
  // An empty line leaves the default, and a line starting with "-" or a blank ends the reading, so
  // neither is judged as a character code.
  if (text == nullptr || text->empty() || (*text)[0] == '-' || (*text)[0] == ' ')
    return;
  double value = numericValue(*text);
  bool whole = fitsLine(16, *text);
  // The character the run actually uses is the low byte of ruleChar, shown as a number from 0 to
  // 255.
  int code = static_cast<unsigned char>(seen.settings.ruleChar & 0xFF);
  // With "-" and blank starts excluded above, fitsLine(16) here means a whole number; texts such
  // as "abc" or "300" are reported with the code the run took instead. The Ctrl-Z test runs only
  // on numbers from 1 to 255.
  if (!whole || value < 1 || value > 255)
    list.add(FindingKind::ruleCharacter, configLine(16),
             quoted(*text) +
                 " (rule character) is not a number from 1 to 255, so the rule lines "
                 "are made of character " +
                 decimalDigits(code) + (code == 0 ? " (NUL bytes)" : "") +
                 "; write 205 for the double line");
  else if (code == kCtrlZ)
    list.add(FindingKind::ruleCharacter, configLine(16),
             "rule character 26 is Ctrl-Z, which ends a text file: viewers show nothing from the "
             "list's first rule line on; write 205 for the double line");
}

void addConfiguration(FindingList& list, const Observations& seen) {
  const FileSeen& file = seen.configuration;
  addNameMatch(list, file);
  // An unopened configuration ends the checks, because no settings were read and every later
  // finding would judge defaults. An ambiguous name was already reported by addNameMatch, so it
  // gets no second finding.
  if (seen.configurationEnd == ConfigurationEnd::notOpened) {
    if (file.match.kind != NameMatch::Kind::ambiguous)
      list.add(FindingKind::configurationMissing, file.name,
               file.failure.empty()
                   ? "not found in the current directory, so no list is made and the old one "
                     "stays; run boardlst where boardlst.cfg is (from cron: cd to the board's "
                     "folder first), or write one (see boardlst(1))"
                   : "cannot be read (" + file.failure +
                         "), so no list is made and the old one stays; let the run read it");
    return;
  }
  // A failure after the file was opened is reported, and the lines that were read are still
  // checked below.
  if (!file.failure.empty())
    list.add(FindingKind::configurationMissing, file.name,
             "cannot be read (" + file.failure + "), so no list is published; let the run read it");
  // The findings about the configuration are added in this order.
  addLineEnds(list, file, "its settings land on the wrong lines",
              "save it with CR LF line ends throughout (an editor's DOS format)");
  addConfigurationLength(list, seen);
  addExtraTopLine(list, seen);
  addConfigurationBlanks(list, seen);
  addConfigurationText(list, seen);
  addPath(list, seen);
  addNodeFileNames(list, seen);
  addColours(list, seen);
  addRuleCharacter(list, seen);
  addSettings(list, seen);
}

void addAnswerFiles(FindingList& list, const Observations& seen) {
  bool anyFound = false;
  for (const AnswerFileSeen& answers : seen.answerFiles) {
    // A file counts as found when it was opened or when reading it failed, so an unreadable file
    // does not also give "no answer file was found".
    anyFound = anyFound || answers.file.opened || !answers.file.failure.empty();
    // An entry without a name gets no finding of its own, but it has already been counted toward
    // anyFound above.
    if (answers.file.name.empty())
      continue;
    addNameMatch(list, answers.file);
    if (!answers.file.failure.empty())
      list.add(FindingKind::answerFileUnreadable, answers.file.name,
               "cannot be read (" + answers.file.failure + "), so no list is published (node " +
                   decimalDigits(answers.node) +
                   "'s boards would be missing); let the run read it");
    addLineEnds(list, answers.file, "the answers on those lines are lost",
                "a lone LF inside an answer is a caller's text; find the lines with boardlst "
                "--check and mend the ones the host board did not write");
    if (answers.file.byteOrderMark)
      list.add(FindingKind::foreignText, answers.file.name + " line 1",
               "the file starts with a UTF-8 byte order mark, so its first line is no answer "
               "line (a first board gets a blank name); remove the three bytes EF BB BF");
    if (answers.file.changedWhileRead)
      list.add(FindingKind::answerFileChanged, answers.file.name,
               "changed while it was read (from " +
                   decimalDigits(static_cast<std::int64_t>(answers.file.bytes)) + " to " +
                   decimalDigits(static_cast<std::int64_t>(answers.file.sizeAtEnd)) +
                   " bytes): it was read up to the size it had when the run opened it" +
                   (answers.file.lastBoardLeft
                        ? ", and its last board, still being written, was left for the next run"
                        : "") +
                   "; run boardlst again when the host board is done with it");
    // Placed at the file's last line read; bytes is where the Ctrl-Z ended the text, and realBytes
    // is the file's full size.
    if (answers.file.tagsAfterEnd > 0)
      list.add(FindingKind::textEndInAnswers,
               answers.file.name + " line " +
                   decimalDigits(static_cast<std::int64_t>(answers.file.lines)),
               "a Ctrl-Z (a caller may have typed it) ends the file's text after " +
                   decimalDigits(static_cast<std::int64_t>(answers.file.bytes)) + " of its " +
                   decimalDigits(static_cast<std::int64_t>(answers.file.realBytes)) +
                   " bytes, so " +
                   decimalDigits(static_cast<std::int64_t>(answers.file.tagsAfterEnd)) +
                   " answer line(s) after it are not read; remove the Ctrl-Z (byte 1A)");
    // One finding per file, giving the count of cleaned answers and, through shownStart, the start
    // of the first code removed.
    if (answers.answersCleaned > 0)
      list.add(FindingKind::callerCodes, answers.file.name,
               decimalDigits(answers.answersCleaned) +
                   " answer(s) held callers' codes (escape sequences, terminal controls or "
                   "host-board codes, first " +
                   shownStart(answers.firstCodeRemoved) +
                   "), which were taken out; boardlst --check lists them board by board, and "
                   "--keep-caller-codes keeps them");
  }
  // Reported only when node files were looked for, none was found and the configuration was read,
  // since a missing configuration is a finding of its own.
  if (seen.answerFiles.empty() || anyFound || seen.configurationEnd == ConfigurationEnd::notOpened)
    return;
  if (seen.settings.answerPath.empty())
    list.add(FindingKind::noAnswerFiles, configLine(2),
             "the answer file name is empty, so no answer file is read; write "
             "the name of node 1's answer file, e.g. ANSWER05.001");
  else
    list.add(FindingKind::noAnswerFiles, seen.answerFiles.front().file.name,
             "no answer file was found for any of the " +
                 decimalDigits(static_cast<std::int64_t>(seen.answerFiles.size())) +
                 " node(s), so the list has no boards; check the answer file name on "
                 "boardlst.cfg line 2 and the node count on line 15");
}

// Answer files of nodes beyond the node count, and answer files that hold no board at all.
void addUnreadAndEmpty(FindingList& list, const Observations& seen) {
  if (!seen.unreadAnswerFiles.empty()) {
    std::string names;
    // Names up to three files, then adds ", ..."; the suggested count adds the unread files to the
    // node count, so a node count of 2 with 3 unread files suggests 5.
    for (std::size_t n = 0; n < seen.unreadAnswerFiles.size() && n < 3; ++n)
      names += (n == 0 ? "" : ", ") + seen.unreadAnswerFiles[n];
    if (seen.unreadAnswerFiles.size() > 3)
      names += ", ...";
    list.add(FindingKind::unreadFiles, configLine(15),
             "the node count is " + decimalDigits(seen.settings.nodeCount) + ", but " +
                 decimalDigits(static_cast<std::int64_t>(seen.unreadAnswerFiles.size())) +
                 " more node answer file(s) are there (" + names +
                 "), whose boards are not listed; write the number of nodes, " +
                 decimalDigits(seen.settings.nodeCount +
                               static_cast<std::int64_t>(seen.unreadAnswerFiles.size())) +
                 ", or remove the old files");
  }
  // Unlike addAnswerFiles, only opened files count here, because an unreadable file adds no boards
  // to the count.
  bool anyFound = false;
  for (const AnswerFileSeen& answers : seen.answerFiles)
    anyFound = anyFound || answers.file.opened;
  if (anyFound && seen.boardCount == 0)
    list.add(FindingKind::noBoards, seen.answerFiles.front().file.name,
             "the answer files found hold no boards, so the new list would list none; look at "
             "them with boardlst --check (a board is its answer lines, [Ref:009] and on, ended "
             "by a line starting with \"-\")");
}

void addAdvertisements(FindingList& list, const Observations& seen) {
  std::vector<std::string> missing;
  for (const FileSeen& ad : seen.advertisements) {
    // An ad counts as missing only when it was not opened, gave no read error and was not
    // ambiguous; errors and ambiguity are reported per file below.
    if (!ad.opened && ad.failure.empty() && ad.match.kind != NameMatch::Kind::ambiguous)
      missing.push_back(ad.name);
  }
  if (const std::string* count = lineText(seen, 10);
      count != nullptr && seen.advertisements.size() > kSensibleAds)
    list.add(FindingKind::advertisements, configLine(10),
             "the ad count " + quoted(*count) + " asks for " +
                 decimalDigits(static_cast<std::int64_t>(seen.advertisements.size())) +
                 " advertisements, each ending in a pause; write the number of AD#n.BBS files");
  else if (!missing.empty())
    list.add(FindingKind::advertisements, configLine(10),
             decimalDigits(static_cast<std::int64_t>(missing.size())) + " of the " +
                 decimalDigits(static_cast<std::int64_t>(seen.advertisements.size())) +
                 " advertisements configured are missing (first " + missing.front() +
                 "), so the list pauses on nothing there; lower the ad count or add the files");
  // Each ad file is also checked on its own for its name, read errors and line ends.
  for (const FileSeen& ad : seen.advertisements) {
    addNameMatch(list, ad);
    if (!ad.failure.empty())
      list.add(FindingKind::answerFileUnreadable, ad.name,
               "cannot be read (" + ad.failure + "), so no list is published; let the run read it");
    addLineEnds(list, ad, "its lines run together in the list",
                "save it with CR LF line ends throughout (an editor's DOS format)");
  }
}

}  // namespace

// With a sink, every finding is handed on and none is kept; without one, a finding is kept only
// when keeps(kind) allows. Either way count(kind) runs, so the totals include findings that were
// not kept.
void FindingList::add(FindingKind kind, std::string place, std::string text) {
  if (sink_) {
    sink_(Finding{kind, std::move(place), std::move(text)});
  } else if (keeps(kind)) {
    kept_.push_back({kind, std::move(place), std::move(text)});
    ++keptCounts_[static_cast<std::size_t>(kind)];
  }
  count(kind);
}

// Sums the counts of every kind, whether or not their findings were kept.
std::uint64_t FindingList::total() const {
  std::uint64_t all = 0;
  for (std::uint64_t n : counts_)
    all += n;
  return all;
}

// The other list's kept findings pass through this list's own keeps(), so this list's limit per
// kind still holds after merging; counts add for every kind, including findings the other list did
// not keep.
void FindingList::append(const FindingList& other) {
  for (const Finding& finding : other.kept_) {
    if (keeps(finding.kind)) {
      kept_.push_back(finding);
      ++keptCounts_[static_cast<std::size_t>(finding.kind)];
    }
  }
  for (std::size_t n = 0; n < counts_.size(); ++n)
    counts_[n] += other.counts_[n];
}

// Collects the findings about what was seen before the boards were read: the configuration first,
// then the answer files, then unread node files and empty answers.
FindingList findingsBeforeBoards(const Observations& seen) {
  FindingList list;
  addConfiguration(list, seen);
  addAnswerFiles(list, seen);
  addUnreadAndEmpty(list, seen);
  return list;
}

// Gives the advertisement findings and, when publishing the list failed, one finding placed at the
// list file's name.
FindingList findingsAfterBoards(const Observations& seen) {
  FindingList list;
  addAdvertisements(list, seen);
  if (!seen.publishingProblem.empty())
    list.add(FindingKind::cannotPublish, std::string(kListFileName), seen.publishingProblem);
  return list;
}

// Merges the three lists, in the order a run meets them, into one list that keeps up to
// keptOfEachKind of each kind: findings before the boards, the boards' own, then those after.
FindingList findingsOf(const Observations& seen, std::size_t keptOfEachKind) {
  FindingList list(keptOfEachKind);
  list.append(findingsBeforeBoards(seen));
  list.append(seen.boardFindings.findings());
  list.append(findingsAfterBoards(seen));
  return list;
}

// Builds the operator's line "warning: place: text", with the place passed through shownName.
std::string warningLine(const Finding& finding) {
  // The place is a file name from the configuration or the folder: its control bytes are shown,
  // never sent to the operator's terminal.
  return "warning: " + shownName(finding.place) + ": " + finding.text;
}

}  // namespace boardlst
