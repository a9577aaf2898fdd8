// The checking report; see check_report.h.
#include "check/check_report.h"

#include <ostream>
#include <sstream>

#include "base/silent_console.h"
#include "base/text.h"
#include "check/configuration_lines.h"
#include "check/dry_file_system.h"
#include "check/findings.h"
#include "check/publishing_probe.h"
#include "check/visible_text.h"
#include "config/configuration_reader.h"
#include "intake/node_files.h"
#include "intake/record_table.h"
#include "output/list_writer.h"
#include "run/board_list_run.h"

namespace boardlst {
namespace {

std::string number(std::uint64_t n) {
  return decimalDigits(static_cast<std::int64_t>(n));
}

// Counts how many of the three kinds occur at all; one kind is named alone, more than one lists
// all three counts. For example, crLf 10, cr 0, lf 2 gives kinds 2 and "mixed line ends (10 CR LF,
// 0 CR, 2 lone LF)".
std::string lineEndStyle(const TextReader::LineEnds& ends) {
  int kinds = (ends.crLf > 0) + (ends.cr > 0) + (ends.lf > 0);
  if (kinds == 0)
    return "no line ends";
  if (kinds > 1)
    return "mixed line ends (" + number(ends.crLf) + " CR LF, " + number(ends.cr) + " CR, " +
           number(ends.lf) + " lone LF)";
  // The reader counts an LF in lf whether it ended a line or stayed in the text, so "LF-only"
  // covers both cases.
  if (ends.lf > 0)
    return "LF-only line ends";
  return ends.cr > 0 ? "CR line ends" : "CR LF line ends";
}

// "found", "found as ANSWER05.001", "not found", ...
std::string foundText(const FileSeen& file) {
  const NameMatch& match = file.match;
  // For a file that was not opened, a case-ambiguous or unlistable name is reported first.
  // Otherwise a recorded failure text separates a file that cannot be read from one that is
  // missing.
  if (!file.opened) {
    if (match.kind == NameMatch::Kind::ambiguous)
      return "not read: " + number(match.variants.size()) + " names differ from it only in case";
    if (match.kind == NameMatch::Kind::unlisted)
      return "not found (its directory cannot be listed: " + match.reason + ")";
    return file.failure.empty() ? "not found" : "cannot be read (" + file.failure + ")";
  }
  std::string found =
      match.kind == NameMatch::Kind::caseVariant ? "found as " + match.name : "found";
  std::string size = number(file.bytes) + " bytes";
  // realBytes goes past bytes only when the text was ended by a Ctrl-Z and the rest was read on.
  // For example, realBytes 5000 and bytes 4800 give "5000 bytes (a Ctrl-Z ends its text after
  // 4800)".
  if (file.realBytes > file.bytes)
    size =
        number(file.realBytes) + " bytes (a Ctrl-Z ends its text after " + number(file.bytes) + ")";
  return found + ", " + size + ", " + number(file.lines) + " lines, " + lineEndStyle(file.lineEnds);
}

// Only pads with spaces and never cuts, so a text wider than width pushes the rest of the row to
// the right.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width)
    text.append(width - text.size(), ' ');
  return text;
}

void reportConfiguration(std::ostream& out, const Observations& seen) {
  out << "Configuration " << kConfigurationFileName << ": " << foundText(seen.configuration)
      << "\n";
  // configurationLines is indexed by the line number itself, starting at 1. Each row shows the
  // number in 3 columns and what the line sets in 28, then either the quoted text and its value or
  // the default used.
  for (int n = 1; n <= kConfigurationLines; ++n) {
    out << "  " << padded(decimalDigits(n), 3) << padded(std::string(lineSets(n)), 28);
    const auto& line = seen.configurationLines[static_cast<std::size_t>(n)];
    if (line)
      out << quoted(*line) << "  ->  " << valueOf(n, seen.settings) << "\n";
    else
      out << "line not read: default " << valueOf(n, seen.settings) << "\n";
  }
  // The count of lines read is shown only when reading stopped at the end of the file.
  int read = seen.configurationLinesRead;
  out << "  Reading stopped: ";
  switch (seen.configurationEnd) {
    case ConfigurationEnd::notOpened: out << "no file to read\n"; break;
    case ConfigurationEnd::endOfFile: out << "end of file after line " << read << "\n"; break;
    case ConfigurationEnd::ruleLine16:
      out << "at line 16, whose rule line starts with \"-\" or a blank\n";
      break;
    case ConfigurationEnd::line24: out << "at line 24; a run reads no further\n"; break;
  }
}

void reportAnswerFiles(std::ostream& out, const DryRun& dry) {
  const Observations& seen = dry.seen;
  if (seen.answerFiles.empty()) {
    out << "Answer files: none read; the run stops before them\n";
    return;
  }
  out << "Answer files (" << seen.answerFiles.size() << " node(s)):\n";
  for (const AnswerFileSeen& answers : seen.answerFiles) {
    out << "  node " << answers.node << "  ";
    // A node past the three-digit names is reported before the empty-name case. Neither case gets
    // a found text.
    if (answers.beyondNames) {
      out << "no file name: three digits end at node 999; passed over\n";
      continue;
    }
    if (answers.file.name.empty()) {
      out << "no file name: line 2 is empty\n";
      continue;
    }
    out << shownName(answers.file.name) << ": " << foundText(answers.file);
    // Board counts exist only for a file that was actually read.
    if (answers.file.opened)
      out << "; " << answers.boards << " board(s), " << answers.namelessPassedOver
          << " nameless passed over, " << answers.answersCut << " answer(s) cut";
    out << "\n";
  }
}

void reportPhoneAnswers(std::ostream& out, const DryRun& dry) {
  const PhoneAnswersSeen& phones = dry.seen.phoneAnswers;
  out << "Phone answers: " << phones.dialUp << " dial-up number(s), " << phones.internet
      << " internet address(es), " << phones.unknown << " neither, " << phones.empty << " empty; "
      << phones.addressesBeyondColumn << " address(es) longer than the column";
  // The remark about long addresses is added only when at least one exists, and its wording
  // follows --addresses.
  if (phones.addressesBeyondColumn > 0)
    out << (dry.addressLines ? ", shown whole under their record lines (--addresses)"
                             : ", cut in the list (--addresses shows them whole)");
  out << "\n";
}

void reportAdvertisements(std::ostream& out, const Observations& seen) {
  const Settings& settings = seen.settings;
  // When ads are disabled, that is reported even in text mode. Text mode comes second because it
  // suppresses ads that are enabled.
  if (!settings.adsEnabled) {
    out << "Advertisements: none (line 10)\n";
    return;
  }
  if (settings.textMode) {
    out << "Advertisements: none in plain text output\n";
    return;
  }
  out << "Advertisements (" << seen.advertisements.size() << "):\n";
  for (const FileSeen& ad : seen.advertisements)
    out << "  " << shownName(ad.name) << ": " << foundText(ad) << "\n";
}

void reportTotals(std::ostream& out, const DryRun& dry) {
  const Settings& settings = dry.seen.settings;
  out << "Totals: " << dry.seen.boardCount << " board(s), " << valueOf(23, settings) << ", "
      << (settings.textMode ? "plain text" : "coded output") << "; ";
  // Only a failed run that wrote nothing gets "no list is written". A failed run that still wrote
  // bytes gets its line count.
  if (dry.exitStatus != kRunSucceeded && dry.list.size == 0)
    out << "no list is written\n";
  else
    out << dry.listName << " would have " << dry.list.lines() << " lines\n";
}

// What a run does that is worth knowing but gives the list that was meant: a name found under
// other capitals (as DOS finds it), a file read with LF line ends.
void reportNotes(std::ostream& out, const Observations& seen) {
  std::vector<std::string> notes;
  // A file can give two notes: one for a case-variant name and one for LF line ends. The LF note
  // names the file that was actually opened.
  auto noteFile = [&notes](const FileSeen& file) {
    if (file.opened && file.match.kind == NameMatch::Kind::caseVariant)
      notes.push_back(file.name + ": read as " + file.match.name + ", as DOS would");
    if (file.opened && file.lfLineEnds)
      notes.push_back((file.match.name.empty() ? file.name : file.match.name) +
                      ": has LF line ends only, so an LF ends its lines");
  };
  noteFile(seen.configuration);
  for (const AnswerFileSeen& answers : seen.answerFiles)
    noteFile(answers.file);
  for (const FileSeen& ad : seen.advertisements)
    noteFile(ad);
  if (notes.empty())
    return;
  out << "Notes:\n";
  for (const std::string& note : notes)
    out << "  " << note << "\n";
}

void printFindings(std::ostream& out, const FindingList& findings) {
  // Only the kept findings are printed; findings that were only counted do not appear here.
  for (const Finding& finding : findings.kept())
    out << warningLine(finding) << "\n";
}

// The check keeps this many findings about boards of each kind; with more, it reads the answer
// files a second time and prints each one as it is made, so its memory stays near a run's.
constexpr std::size_t kBoardFindingsKept = 1000;

// Keeps no findings of any kind, so the sink prints each one as it is made. The options are copied
// from the first run so the same findings come out; a different total means the answer files
// changed between the two readings.
void printBoardFindingsAgain(FileSystem& fileSystem, const DryRun& first, std::ostream& out) {
  DryRun again(0, [&out](const Finding& finding) { out << warningLine(finding) << "\n"; });
  again.addressLines = first.addressLines;
  again.keepCallerCodes = first.keepCallerCodes;
  runDry(fileSystem, again);
  // The host board may add to an answer file between the two readings.
  if (again.seen.boardFindings.findings().total() != first.seen.boardFindings.findings().total())
    out << "warning: the answer files changed while --check read them; run it again\n";
}

}  // namespace

// Runs the real run on a DryFileSystem, with a silent console and errors sent to a string, so any
// list it writes is captured there. The observer must be set up before the run, and finish(), the
// written name and the list are read only after it.
void runDry(FileSystem& fileSystem, DryRun& dry) {
  DryFileSystem dryFiles(fileSystem);
  SilentConsole console;
  std::ostringstream errors;
  RunOptions options;
  options.observer = &dry.seen;
  options.addressLines = dry.addressLines;
  options.keepCallerCodes = dry.keepCallerCodes;
  dry.seen.addressLines = dry.addressLines;
  dry.seen.nameRules = fileSystem.nameRules();
  dry.seen.lookIn(fileSystem);
  dry.exitStatus = runBoardList(dryFiles, console, errors, options);
  dry.seen.finish();
  dry.listName = dryFiles.writtenName();
  dry.list = dryFiles.written();
}

int runCheck(FileSystem& fileSystem, std::ostream& out, bool quiet, bool addressLines,
             bool keepCallerCodes) {
  DryRun dry(kBoardFindingsKept);
  dry.addressLines = addressLines;
  dry.keepCallerCodes = keepCallerCodes;
  runDry(fileSystem, dry);
  // When the run wrote no list, the publishing probe is tried with the default list name.
  dry.seen.publishingProblem = publishingProblem(
      fileSystem, dry.listName.empty() ? std::string(kListFileName) : dry.listName);
  FindingList before = findingsBeforeBoards(dry.seen);
  const FindingList& boards = dry.seen.boardFindings.findings();
  FindingList after = findingsAfterBoards(dry.seen);
  // The total includes findings that were only counted. It also sets the exit status, so quiet
  // mode still reports whether anything was found.
  std::uint64_t total = before.total() + boards.total() + after.total();
  if (!quiet) {
    out << "boardlst --check: what a run in this directory reads; no file is changed\n\n";
    reportConfiguration(out, dry.seen);
    out << "\n";
    reportAnswerFiles(out, dry);
    reportPhoneAnswers(out, dry);
    out << "\n";
    reportAdvertisements(out, dry.seen);
    out << "\n";
    reportTotals(out, dry);
    out << "Publishing: "
        << (dry.seen.publishingProblem.empty() ? "the list could be put in place now"
                                               : dry.seen.publishingProblem)
        << "\n";
    reportNotes(out, dry.seen);
    out << "\nFindings: " << (total == 0 ? "none" : number(total)) << "\n";
  }
  // Findings print even in quiet mode, in the order before the boards, the boards, then after.
  // Board findings are re-read only when some were counted but not kept.
  printFindings(out, before);
  if (boards.kept().size() == boards.total())
    printFindings(out, boards);
  else
    printBoardFindingsAgain(fileSystem, dry, out);
  printFindings(out, after);
  return total == 0 ? kCheckClean : kCheckFindings;
}

}  // namespace boardlst
