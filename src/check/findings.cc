// The findings; see findings.h.
#include "check/findings.h"

#include <map>
#include <utility>

#include "address/board_address.h"
#include "base/text.h"
#include "check/configuration_lines.h"
#include "check/observations.h"
#include "check/visible_text.h"
#include "config/configuration_reader.h"
#include "intake/answer_tags.h"
#include "intake/node_files.h"
#include "intake/record_table.h"
#include "output/finish.h"

namespace boardlst {
namespace {

constexpr int kLastLine = kConfigurationLines;
constexpr int kHighestNode = kFirstNodeWithoutFile - 1;
// A finding shows at most this many codes of a board, and of each its first bytes.
constexpr std::size_t kCodesShown = 8;
constexpr std::size_t kCodeShown = 40;
constexpr std::string_view kToCrLf =
    "convert it to CR LF line ends, e.g. with unix2dos (Debian package dos2unix)";

class FindingList {
 public:
  void add(std::string place, std::string text, bool warnsInRun = false) {
    findings_.push_back({std::move(place), std::move(text), warnsInRun});
  }
  std::vector<Finding> take() { return std::move(findings_); }

 private:
  std::vector<Finding> findings_;
};

// A code taken out of an answer, visible, its start alone when it is long.
std::string shownCode(const std::string& code) {
  return quoted(code.substr(0, kCodeShown)) + (code.size() > kCodeShown ? "..." : "");
}

std::string configLine(int lineNumber) {
  return std::string(kConfigurationFileName) + " line " + decimalDigits(lineNumber);
}

const std::string* lineText(const Observations& seen, int lineNumber) {
  const auto& line = seen.configurationLines[static_cast<std::size_t>(lineNumber)];
  return line ? &*line : nullptr;
}

// Lone LFs: a file saved by a Linux editor. The run keeps them inside the text, so its lines run
// together.
void addLineEnds(FindingList& list, const FileSeen& file, std::string_view what, bool warnsInRun) {
  const TextReader::LineEnds& ends = file.lineEnds;
  if (!file.opened || ends.lf == 0)
    return;
  std::string diskName = file.match.name.empty() ? file.name : file.match.name;
  bool lfOnly = ends.crLf == 0 && ends.cr == 0;
  std::string text = lfOnly ? "has LF-only line ends (" + decimalDigits(ends.lf) +
                                  " LFs), so all of it reads as one line"
                            : "has mixed line ends (" + decimalDigits(ends.lf) +
                                  " lone LFs among " + decimalDigits(ends.crLf + ends.cr) +
                                  " CR line ends), so the lines around each LF run together";
  list.add(diskName, text + " and " + std::string(what) + "; " + std::string(kToCrLf), warnsInRun);
}

// The name a file was looked for under, when it was not found exactly. Reading a file under
// other capitals is what DOS does, so a run warns about it only where it is worth a word (an
// answer file: the configuration names it); several candidates leave the file unread, which a
// run always warns about.
void addNameMatch(FindingList& list, const FileSeen& file, std::string_view advice,
                  bool variantWarnsInRun) {
  const NameMatch& match = file.match;
  switch (match.kind) {
    case NameMatch::Kind::exact:
    case NameMatch::Kind::missing: return;
    case NameMatch::Kind::caseVariant:
      list.add(file.name,
               "not found under this name; " + match.name +
                   " was read in its place, as DOS would; " + std::string(advice),
               variantWarnsInRun);
      return;
    case NameMatch::Kind::ambiguous: {
      std::string names;
      for (const std::string& variant : match.variants)
        names += (names.empty() ? "" : ", ") + variant;
      list.add(file.name,
               "not found, and " + names +
                   " differ from it only in case, so none of them was read; keep one of them",
               true);
      return;
    }
    case NameMatch::Kind::unlisted:
      list.add(file.name, "not found, and its directory cannot be listed (" + match.reason +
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

void addConfigurationLength(FindingList& list, const Observations& seen) {
  int read = seen.configurationLinesRead;
  if (seen.configurationEnd == ConfigurationEnd::notOpened ||
      seen.configurationEnd == ConfigurationEnd::ruleLine16 || read >= kLastLine)
    return;
  std::string shifts = shiftedLines(seen);
  list.add(configLine(read),
           "the file ends after " + decimalDigits(read) + " of its 23 lines" +
               (shifts.empty() ? "" : " (" + shifts + ")") +
               "; every later setting keeps its default" +
               (shifts.empty() ? "" : ", and a line left out shifts the ones after it") +
               "; write all 23 lines (see boardlst(1))",
           true);
}

void addPath(FindingList& list, const Observations& seen) {
  const std::string& path = seen.settings.answerPath;
  if (lineText(seen, 2) == nullptr)
    return;
  const NameRules& rules = seen.nameRules;
  if (!path.empty() && (path.front() == ' ' || (path.back() == ' ' && !rules.dropsTrailingBlanks)))
    list.add(configLine(2), "the answer file name " + quoted(path) +
                                " has blanks at its start or end, which are part of the name; "
                                "remove them");
  if (!rules.dosPaths &&
      ((path.size() >= 2 && path[1] == ':') || path.find('\\') != std::string::npos))
    list.add(configLine(2), "the answer file name " + quoted(path) +
                                " is a DOS path (drive letter or backslashes), which names no "
                                "file here; write the Linux path with /");
  if (seen.settings.textMode)
    return;
  std::string number = questionnaireNumber(path);
  std::string_view digits = midChars(fileNamePart(path), 7, 2);
  bool twoDigits = digits.size() == 2 && digits[0] >= '0' && digits[0] <= '9' && digits[1] >= '0' &&
                   digits[1] <= '9';
  if (!twoDigits)
    list.add(configLine(2), "characters 7 and 8 of the answer file name " + quoted(path) +
                                " should be the questionnaire's two-digit number; the closing "
                                "invitation names questionnaire " +
                                quoted(number) + "; name the file e.g. ANSWER05.001");
}

void addColours(FindingList& list, const Observations& seen) {
  if (seen.settings.textMode)
    return;
  for (int n : {4, 5, 6, 7, 8, 9, 21}) {
    const std::string* text = lineText(seen, n);
    if (text == nullptr || isColourCode(*text) || (n == 21 && seen.settings.infoLineCount == 0))
      continue;
    list.add(configLine(n), quoted(*text) + " (" + std::string(lineSets(n)) +
                                ") is not a colour; write one or two hexadecimal digits, e.g. 9 "
                                "or 1F");
  }
}

void addSettings(FindingList& list, const Observations& seen) {
  const Settings& settings = seen.settings;
  if (seen.configurationEnd == ConfigurationEnd::ruleLine16)
    list.add(configLine(16), "the rule line " + quoted(*lineText(seen, 16)) +
                                 " starts with \"-\" or a blank, which ends the reading here; "
                                 "lines 17 to 23 are not read and keep their defaults; write "
                                 "205 for the double line to go on reading");
  if (!flagNamesFit(settings))
    list.add(configLine(11), "the flag names on lines 11 to 14 are " +
                                 decimalDigits(flagNamesLength(settings)) +
                                 " characters together, more than " +
                                 decimalDigits(static_cast<std::int64_t>(kFlagNamesMaxLength)) +
                                 ": the run stops with \"" + flagNamesTooLongLine() +
                                 "\" and writes no list; shorten them");
  if (const std::string* sort = lineText(seen, 23);
      sort != nullptr && settings.sorted && settings.sortKey == noSortKey)
    list.add(configLine(23),
             quoted(*sort) +
                 " asks for a sort, but its last letter names no column: the list says "
                 "\"Sorted by \" and is not sorted; end the line with one of N A S B P R G F D",
             true);
  if (settings.repeatHeaders) {
    for (int n : {18, 19}) {
      std::int16_t rows = n == 18 ? settings.firstPageRows : settings.pageRows;
      if (rows <= 0)
        list.add(configLine(n), "page headers are on, but " + std::string(lineSets(n)) + " is " +
                                    decimalDigits(rows) +
                                    ", so that page header never comes; write a row count "
                                    "above 0");
    }
  }
  if (const std::string* info = lineText(seen, 20);
      info != nullptr && !info->empty() &&
      !(info->size() == 1 && (*info)[0] >= '0' && (*info)[0] <= '4'))
    list.add(configLine(20), quoted(*info) +
                                 " is not an info line count from 0 to 4, so no info line is "
                                 "listed; write 0, 1, 2, 3 or 4");
  if (lineText(seen, 15) != nullptr && settings.nodeCount <= 0)
    list.add(configLine(15), "the node count is " + decimalDigits(settings.nodeCount) +
                                 ", so only node 1's answer file is read; write the number of "
                                 "nodes, 1 or more");
  if (settings.nodeCount > kHighestNode)
    list.add(configLine(15), "the node count is " + decimalDigits(settings.nodeCount) +
                                 ", but three digits name nodes up to 999 only: nodes from "
                                 "1000 on have no answer file and are passed over; write at "
                                 "most 999");
}

void addConfiguration(FindingList& list, const Observations& seen) {
  const FileSeen& file = seen.configuration;
  addNameMatch(list, file, "rename it to boardlst.cfg", false);
  if (seen.configurationEnd == ConfigurationEnd::notOpened) {
    if (file.match.kind != NameMatch::Kind::ambiguous)
      list.add(file.name,
               file.failure.empty()
                   ? "not found in the current directory, so every setting has its default "
                     "and the list has no boards; run boardlst where boardlst.cfg is, or write "
                     "one (see boardlst(1))"
                   : "cannot be read (" + file.failure +
                         "), so no list is published; let the run read it",
               true);
    return;
  }
  if (!file.failure.empty())
    list.add(file.name, "cannot be read (" + file.failure + "), so no list is published; " +
                            "let the run read it");
  addLineEnds(list, file, "its settings land on the wrong lines", true);
  addConfigurationLength(list, seen);
  addPath(list, seen);
  addColours(list, seen);
  addSettings(list, seen);
}

void addAnswerFiles(FindingList& list, const Observations& seen) {
  bool anyFound = false;
  for (const AnswerFileSeen& answers : seen.answerFiles) {
    anyFound = anyFound || answers.file.opened || !answers.file.failure.empty();
    if (answers.file.name.empty())
      continue;
    addNameMatch(list, answers.file,
                 "write the name as it is on disk on boardlst.cfg line 2, or rename the file",
                 true);
    if (!answers.file.failure.empty())
      list.add(answers.file.name, "cannot be read (" + answers.file.failure +
                                      "), so no list is published (node " +
                                      decimalDigits(answers.node) +
                                      "'s boards would be missing); let the run read it");
    addLineEnds(list, answers.file, "the answers on those lines are lost", true);
    if (answers.answersCleaned > 0)
      list.add(answers.file.name,
               decimalDigits(answers.answersCleaned) +
                   " answer(s) held callers' codes (escape sequences, terminal controls or "
                   "host-board codes, first " +
                   shownCode(answers.firstCodeRemoved) +
                   "), which were taken out; boardlst --check lists them board by board, and "
                   "--keep-caller-codes keeps them",
               true);
  }
  if (seen.answerFiles.empty() || anyFound || seen.configurationEnd == ConfigurationEnd::notOpened)
    return;
  if (seen.settings.answerPath.empty())
    list.add(configLine(2),
             "the answer file name is empty, so no answer file is read; write "
             "the name of node 1's answer file, e.g. ANSWER05.001",
             true);
  else
    list.add(seen.answerFiles.front().file.name,
             "no answer file was found for any of the " +
                 decimalDigits(static_cast<std::int64_t>(seen.answerFiles.size())) +
                 " node(s), so the list has no boards; check the answer file name on "
                 "boardlst.cfg line 2 and the node count on line 15",
             true);
}

// The field an answer number fills, as the finding names it.
std::string fieldOfTag(int tag) {
  const AnswerTag* answerTag = answerTagOfNumber(tag);
  return std::string(answerTag != nullptr ? answerTag->label : "answer");
}

// What was taken out of a board's answers, line by line, each piece visible; a long list or a
// long piece is shortened, the finding is read on a terminal.
std::string codesRemovedText(const std::vector<CodesRemoved>& codes) {
  std::string text;
  std::size_t shown = 0;
  std::size_t total = 0;
  for (const CodesRemoved& answer : codes) {
    total += answer.removed.size();
    if (shown == kCodesShown)
      continue;
    text += (text.empty() ? "" : "; ") + std::string("line ") +
            decimalDigits(static_cast<std::int64_t>(answer.line)) + " " + fieldOfTag(answer.tag);
    for (const std::string& piece : answer.removed) {
      if (shown == kCodesShown)
        break;
      ++shown;
      text += " " + shownCode(piece);
    }
  }
  if (total > shown)
    text += " and " + decimalDigits(static_cast<std::int64_t>(total - shown)) + " more";
  return text;
}

void addBoards(FindingList& list, const Observations& seen) {
  std::map<std::pair<std::string, std::string>, const BoardSeen*> firstOfEach;
  for (const BoardSeen& board : seen.boards) {
    std::string place = seen.answerFiles[board.answerFile].file.name + " line " +
                        decimalDigits(static_cast<std::int64_t>(board.line));
    std::string name = quoted(board.name);
    if (!board.codesRemoved.empty())
      list.add(seen.answerFiles[board.answerFile].file.name + " line " +
                   decimalDigits(static_cast<std::int64_t>(board.codesRemoved.front().line)),
               "board " + name + ": callers' codes were taken out of its answers (" +
                   codesRemovedText(board.codesRemoved) +
                   "); the list shows the rest of the text; --keep-caller-codes keeps them");
    if (board.phone.size() < kPhoneWidth)
      list.add(place, "board " + name + ": its phone " + quoted(board.phone) +
                          " is shorter than 12 characters, so the rest of its row is shifted "
                          "left in the list; answer it as XXX-XXX-XXXX");
    for (std::size_t flag = 0; flag < board.flags.size(); ++flag) {
      if (board.flags[flag].empty() && !seen.settings.flagNames[flag].empty()) {
        list.add(place, "board " + name + ": flag " + decimalDigits(flag + 1) + " is empty, so " +
                            (flag + 1 < board.flags.size()
                                 ? "the flags after it stand one column left in the list"
                                 : "its column stays empty in the list") +
                            "; answer it with Y or N");
        break;
      }
    }
    BoardAddress address = boardAddress(board.phoneAnswer);
    if (!address.problem.empty())
      list.add(place, "board " + name + ": its phone answer " + quoted(board.phoneAnswer) +
                          " is neither a phone number nor an internet address (" +
                          std::string(address.problem) +
                          "), so the dialing directory leaves the board out; answer it as "
                          "XXX-XXX-XXXX, host:port or a telnet://, ssh:// or rlogin:// address");
    auto [first, added] = firstOfEach.emplace(std::make_pair(board.name, board.phone), &board);
    if (!added)
      list.add(place, "board " + name + " with phone " + quoted(board.phone) +
                          " is listed again (first at " +
                          seen.answerFiles[first->second->answerFile].file.name + " line " +
                          decimalDigits(static_cast<std::int64_t>(first->second->line)) +
                          "); remove the older questionnaire");
  }
}

void addAdvertisements(FindingList& list, const Observations& seen) {
  for (const FileSeen& ad : seen.advertisements) {
    addNameMatch(list, ad, "rename it to " + ad.name, false);
    if (!ad.failure.empty())
      list.add(ad.name, "cannot be read (" + ad.failure +
                            "), so no list is published; let the "
                            "run read it");
    addLineEnds(list, ad, "its lines run together in the list", false);
  }
}

}  // namespace

std::vector<Finding> findingsOf(const Observations& seen) {
  FindingList list;
  addConfiguration(list, seen);
  addAnswerFiles(list, seen);
  addBoards(list, seen);
  addAdvertisements(list, seen);
  return list.take();
}

std::string warningLine(const Finding& finding) {
  // The place is a file name from the configuration or the folder: its control bytes are shown,
  // never sent to the operator's terminal.
  return "warning: " + shownName(finding.place) + ": " + finding.text;
}

}  // namespace boardlst
