// The findings about single boards; see board_findings.h.
#include "check/board_findings.h"

#include <functional>

#include "address/board_address.h"
#include "base/text.h"
#include "check/foreign_text.h"
#include "check/observations.h"
#include "check/visible_text.h"
#include "intake/answer_tags.h"
#include "intake/record_table.h"

namespace boardlst {
namespace {

// A finding shows at most this many codes of a board, and of each code or lost text its first
// bytes.
constexpr std::size_t kCodesShown = 8;
constexpr std::size_t kStartShown = 40;

// The field an answer number fills, as the finding names it.
std::string fieldOfTag(int tag) {
  const AnswerTag* answerTag = answerTagOfNumber(tag);
  return std::string(answerTag != nullptr ? answerTag->label : "answer");
}

// A flag answered with a word whose first letter is what the flag means: "Yes" listed as "Y".
bool flagWordKept(const CutAnswer& cut) {
  bool flag = cut.field >= BoardField::flag1 && cut.field <= BoardField::flag4;
  std::string word = upperCased(std::string(cut.kept) + std::string(cut.beyond));
  return flag && (word == "YES" || word == "NO");
}

int tagNumberOf(std::string_view tag) {
  // "[Ref:0nn]"
  if (tag.size() < 9)
    return 0;
  return (tag[6] - '0') * 10 + (tag[7] - '0');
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
      text += " " + shownStart(piece);
    }
  }
  if (total > shown)
    text += " and " + decimalDigits(static_cast<std::int64_t>(total - shown)) + " more";
  return text;
}

// A board's name and phone, each hashed, the two mixed into one key.
std::uint64_t boardKey(const BoardSeen& board) {
  std::uint64_t name = std::hash<std::string_view>{}(board.name);
  std::uint64_t phone = std::hash<std::string_view>{}(board.phone);
  return name ^ (phone * 0x9E3779B97F4A7C15u + 0x7F4A7C159E3779B9u + (name << 6) + (name >> 2));
}

}  // namespace

std::string shownStart(const std::string& text) {
  return quoted(text.substr(0, kStartShown)) + (text.size() > kStartShown ? "..." : "");
}

std::string answerPlace(const Observations& seen, std::size_t answerFile, std::uint64_t line) {
  return seen.answerFiles[answerFile].file.name + " line " +
         decimalDigits(static_cast<std::int64_t>(line));
}

bool BoardFindings::wanted(FindingKind kind) {
  if (list_.keeps(kind))
    return true;
  list_.count(kind);
  return false;
}

// Each finding's text is made only when the list keeps it: a run of a million boards keeps a few
// of each kind and counts the others.
void BoardFindings::take(const BoardSeen& board, const Observations& seen) {
  auto place = [&] { return answerPlace(seen, board.answerFile, board.line); };
  auto name = [&] { return quoted(board.name); };
  if (board.name.empty() && wanted(FindingKind::nameless))
    list_.add(FindingKind::nameless, place(),
              "a board is listed with a blank name: its questionnaire has no [Ref:009] answer "
              "(or a blank one); add the name, or remove the block");
  if (holdsUtf8(board.name) && wanted(FindingKind::foreignText))
    list_.add(FindingKind::foreignText, place(),
              "board " + name() + ": its name holds UTF-8 text, which callers see as " +
                  asCallersSeeIt(board.name) +
                  " (their terminals show code page 437); answer it in plain ASCII");
  if (!board.codesRemoved.empty() && wanted(FindingKind::callerCodes))
    list_.add(FindingKind::callerCodes,
              answerPlace(seen, board.answerFile, board.codesRemoved.front().line),
              "board " + name() + ": callers' codes were taken out of its answers (" +
                  codesRemovedText(board.codesRemoved) +
                  "); the list shows the rest of the text; --keep-caller-codes keeps them");
  if (board.phone.size() < kPhoneWidth && wanted(FindingKind::shortPhone))
    list_.add(FindingKind::shortPhone, place(),
              "board " + name() + ": its phone " + quoted(board.phone) +
                  " is shorter than 12 characters, so the rest of its row is shifted left in "
                  "the list; answer it as XXX-XXX-XXXX");
  const BoardAddress& address = board.address;
  // A number longer than its column is listed cut: callers would dial a wrong number. (A cut
  // internet address stays whole in the dialing directory and with --addresses.)
  if (address.kind == Connection::dialUp && board.phoneAnswer.size() > kPhoneWidth &&
      wanted(FindingKind::phoneCut))
    list_.add(FindingKind::phoneCut, place(),
              "board " + name() + ": its phone answer " + quoted(board.phoneAnswer) +
                  " is cut to " + quoted(board.phone) +
                  " in the list, a wrong number; answer it as XXX-XXX-XXXX");
  for (std::size_t flag = 0; flag < board.flags.size(); ++flag) {
    if (board.flags[flag].empty() && !seen.settings.flagNames[flag].empty()) {
      if (wanted(FindingKind::emptyFlag))
        list_.add(FindingKind::emptyFlag, place(),
                  "board " + name() + ": flag " + decimalDigits(flag + 1) + " is empty, so " +
                      (flag + 1 < board.flags.size()
                           ? "the flags after it stand one column left in the list"
                           : "its column stays empty in the list") +
                      "; answer it with Y or N");
      break;
    }
  }
  addCuts(board, address, seen);
  if (!address.problem.empty() && wanted(FindingKind::unknownPhone))
    list_.add(FindingKind::unknownPhone, place(),
              "board " + name() + ": its phone answer " + quoted(board.phoneAnswer) +
                  " is neither a phone number nor an internet address (" +
                  std::string(address.problem) +
                  "), so the dialing directory leaves the board out; answer it as "
                  "XXX-XXX-XXXX, host:port or a telnet://, ssh:// or rlogin:// address");
  BoardPlace first;
  if (!firstPlaces_.addFirst(boardKey(board), {board.answerFile, board.line}, first) &&
      wanted(FindingKind::listedTwice))
    list_.add(FindingKind::listedTwice, place(),
              "board " + name() + " with phone " + quoted(board.phone) +
                  " is listed again (first at " + answerPlace(seen, first.answerFile, first.line) +
                  "); remove the older questionnaire");
}

// The answers the list shows cut. A cut dial-up number and an answer that is no phone at all have
// findings of their own; an address shown whole under its row (--addresses) loses nothing.
void BoardFindings::addCuts(const BoardSeen& board, const BoardAddress& address,
                            const Observations& seen) {
  for (const CutAnswer& cut : board.cuts) {
    bool phone = cut.field == BoardField::phone;
    bool addressCut = phone && isInternetAddress(address) && !seen.addressLines;
    if ((phone && !addressCut) || flagWordKept(cut) || !wanted(FindingKind::answerCut))
      continue;
    std::string start = "board " + quoted(board.name) + ": its ";
    std::string text =
        addressCut ? start + "address " + quoted(std::string(cut.kept) + std::string(cut.beyond)) +
                         " is cut to " + quoted(cut.kept) +
                         " in the phone column; --addresses shows it whole under its row"
                   : start + std::string(answerTagOfField(cut.field).label) + " answer is cut to " +
                         decimalDigits(static_cast<std::int64_t>(cut.kept.size())) +
                         " characters in the list, so " + shownStart(std::string(cut.beyond)) +
                         " is lost; shorten the answer";
    list_.add(FindingKind::answerCut, answerPlace(seen, board.answerFile, cut.line),
              std::move(text));
  }
}

void BoardFindings::fieldAgain(const Observations& seen, std::size_t answerFile, std::uint64_t line,
                               std::string_view tag, std::string_view firstName) {
  if (!wanted(FindingKind::boardOverlap))
    return;
  list_.add(FindingKind::boardOverlap, answerPlace(seen, answerFile, line),
            std::string(tag) + " comes a second time before the board " + quoted(firstName) +
                " ended, so its " + fieldOfTag(tagNumberOf(tag)) +
                " is overwritten and two questionnaires make one board; put a line starting "
                "with \"-\" between them");
}

}  // namespace boardlst
