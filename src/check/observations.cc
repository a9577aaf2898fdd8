// Keeping what the readers saw; see observations.h.
#include "check/observations.h"

#include "address/board_address.h"
#include "config/configuration_reader.h"
#include "intake/answer_tags.h"
#include "intake/node_files.h"
#include "intake/record_table.h"
#include "output/info_lines.h"

namespace boardlst {
namespace {

// The bytes before an answer: the tag and its separator.
constexpr std::size_t kAnswerStart = kAnswerColumn - 1;
constexpr std::size_t kNameTag = 9;

}  // namespace

// Copies what the reader knew when it opened the file; failure stays empty unless the reader
// reports one.
FileSeen fileSeen(const std::string& name, const TextReader& reader) {
  FileSeen seen;
  seen.name = name;
  seen.match = reader.nameMatch();
  seen.opened = reader.isOpen();
  if (!reader.failure().ok())
    seen.failure = reader.failure().reason;
  seen.bytes = reader.bytesTaken();
  seen.lineEnds = reader.lineEnds();
  seen.lfLineEnds = reader.lfLineEnds();
  seen.byteOrderMark = reader.startsWithByteOrderMark();
  seen.endedByTextEnd = reader.endedByTextEnd();
  return seen;
}

void Observations::configurationLine(int lineNumber, std::string_view line) {
  if (lineNumber >= 1 && lineNumber <= kConfigurationLines)
    configurationLines[static_cast<std::size_t>(lineNumber)] = std::string(line);
}

void Observations::configurationEnded(const Settings& settings, const TextReader& file,
                                      int linesRead, ConfigurationEnd why) {
  configuration = fileSeen(std::string(kConfigurationFileName), file);
  configuration.lines = static_cast<std::uint64_t>(linesRead);
  configurationRead = true;
  configurationLinesRead = linesRead;
  configurationEnd = why;
  this->settings = settings;
}

AnswerFileSeen* Observations::current() {
  return answerFiles.empty() ? nullptr : &answerFiles.back();
}

// A run of answer lines passed over without a board counts once, against the answer file being
// read; the flag clears whether or not it counted.
void Observations::countNamelessBoard() {
  if (namelessAnswers_ && current() != nullptr)
    ++current()->namelessPassedOver;
  namelessAnswers_ = false;
}

// The last file's nameless answers are counted before the new entry is pushed, so they go to that
// file; the per-board state is reset so a board left open does not carry into this file.
void Observations::answerFileOpened(int node, const std::string& path, const TextReader& file) {
  countNamelessBoard();
  boardLine_ = 0;
  boardTags_.reset();
  boardName_.clear();
  boardOverlaps_ = false;
  boardCodes_.clear();
  AnswerFileSeen seen;
  seen.node = node;
  if (path.empty()) {
    seen.file.match.kind = NameMatch::Kind::missing;
    seen.beyondNames = node >= kFirstNodeWithoutFile;
  } else {
    seen.file = fileSeen(path, file);
  }
  answerFiles.push_back(std::move(seen));
  // Only the reader's address is kept: linesSoFar reads through it, so the reader must stay alive
  // while this file's lines are reported.
  answerReader_ = &file;
}

std::uint64_t Observations::linesSoFar() const {
  return answerReader_ != nullptr ? answerReader_->linesRead() : 0;
}

// The counts are taken again here, because those copied at opening were not yet final.
void Observations::answerFileEnded(const TextReader& reader) {
  AnswerFileSeen* file = current();
  if (file == nullptr)
    return;
  file->file.lines = reader.linesRead();
  file->file.lineEnds = reader.lineEnds();
  file->file.bytes = reader.bytesTaken();
  file->file.lfLineEnds = reader.lfLineEnds();
  file->file.byteOrderMark = reader.startsWithByteOrderMark();
  file->file.endedByTextEnd = reader.endedByTextEnd();
  if (file->file.endedByTextEnd && fileSystem_ != nullptr)
    lookPastTextEnd(*fileSystem_, file->file);
  file->file.changedWhileRead = reader.changedWhileRead();
  file->file.sizeAtEnd = reader.sizeAtEnd();
  // A board whose first line was noted but which was never taken is the one left when the file
  // grew.
  file->file.lastBoardLeft = reader.grewWhileRead() && boardLine_ != 0;
}

// What a Ctrl-Z left unread: the answer lines after it, read by a reader of our own so the run's
// stays as it is.
void Observations::lookPastTextEnd(FileSystem& fileSystem, FileSeen& file) {
  // The whole text is read first, up to the Ctrl-Z; then each line after it that starts with
  // "[Ref:0" is counted as an answer line that was not read.
  TextReader reader;
  if (!reader.open(fileSystem, file.match.name.empty() ? file.name : file.match.name).ok())
    return;
  std::string line;
  while (reader.readLine(line)) {
  }
  file.realBytes = reader.readPastTextEnd([&file](std::string_view after) {
    if (after.starts_with("[Ref:0"))
      ++file.tagsAfterEnd;
  });
}

// Node answer files beyond the last node's: the node count may be too low.
void Observations::lookForUnreadAnswerFiles() {
  if (fileSystem_ == nullptr || answerFiles.empty() || settings.answerPath.empty())
    return;
  // The search starts one past the last node, or at node 2 when the node count is below 1. With a
  // node count of 4 it tries node 5 onward and stops at the first name that is empty or fails to
  // open.
  int first = settings.nodeCount < 1 ? 2 : settings.nodeCount + 1;
  for (int node = first; node < kFirstNodeWithoutFile; ++node) {
    std::string name = nodeFileName(settings.answerPath, node);
    TextReader reader;
    if (name.empty() || !reader.open(*fileSystem_, name).ok())
      return;
    unreadAnswerFiles.push_back(reader.nameMatch().name);
  }
}

void Observations::callerCodesRemoved(int tag, const std::vector<std::string>& removed) {
  AnswerFileSeen* file = current();
  if (file == nullptr || removed.empty())
    return;
  // The post-increment keeps the first removal only while the count is still 0.
  if (file->answersCleaned++ == 0)
    file->firstCodeRemoved = removed.front();
  boardCodes_.push_back({linesSoFar(), tag, removed});
}

void Observations::answerTaken(std::string_view line) {
  if (current() == nullptr)
    return;
  // A boardLine_ of 0 means this board has noted no line yet, so the first answer sets it.
  if (boardLine_ == 0)
    boardLine_ = linesSoFar();
  noteTag(line);
}

// A known tag other than the name marks the line as passed over; otherwise a line starting with
// "-" ends a nameless record.
void Observations::lineWithoutName(std::string_view line, int tag) {
  const AnswerTag* answerTag = answerTagOfNumber(tag);
  if (answerTag != nullptr && answerTag->field != BoardField::bbsName)
    namelessAnswers_ = true;
  else if (!line.empty() && line[0] == '-')
    countNamelessBoard();
}

// A field answered a second time before a line starting with "-" ended the board: two
// questionnaires run together. Only a non-empty answer counts, as only it makes a board.
void Observations::noteTag(std::string_view line) {
  if (line.size() < kAnswerStart - 1)
    return;
  // The two digits at positions 6 and 7 form the answer number; a value of 100 or more, including
  // a negative one wrapped by the cast, is passed over.
  auto tag = static_cast<std::size_t>((line[6] - '0') * 10 + (line[7] - '0'));
  if (tag >= boardTags_.size())
    return;
  // The line is noted even for an empty answer.
  tagLines_[tag] = linesSoFar();
  bool answered = line.find_first_not_of(' ', kAnswerStart) != std::string_view::npos;
  // There is one finding per board, because boardOverlaps_ stays set until the board is taken.
  if (boardTags_.test(tag) && answered && !boardOverlaps_) {
    boardOverlaps_ = true;  // one finding for the board, at the first field answered again
    boardFindings.fieldAgain(*this, answerFiles.size() - 1, linesSoFar(), line.substr(0, 9),
                             boardName_);
  }
  if (answered) {
    boardTags_.set(tag);
    if (tag == kNameTag && boardName_.empty())
      boardName_ = line.substr(kAnswerStart);
  }
}

// The board's first line is saved before the per-board state is reset for the next board.
void Observations::boardTaken(const BoardView& board) {
  namelessAnswers_ = false;
  ++boardCount;
  std::uint64_t line = boardLine_;
  boardLine_ = 0;
  boardTags_.reset();
  boardName_.clear();
  boardOverlaps_ = false;
  if (answerFiles.empty())
    return;
  ++answerFiles.back().boards;
  BoardSeen seen;
  seen.name = board.bbsName();
  seen.phone = board.phone();
  seen.phoneAnswer = board.phone();
  // A cut phone answer is copied into phoneAnswer_, so that the view in seen stays valid while the
  // findings run and the address is classified from the whole answer.
  if (board.isCut(BoardField::phone)) {
    phoneAnswer_ = board.wholeAnswer(BoardField::phone);
    seen.phoneAnswer = phoneAnswer_;
  }
  seen.address = boardAddress(seen.phoneAnswer);
  if (seen.address.kind == Connection::dialUp)
    ++phoneAnswers.dialUp;
  else if (isInternetAddress(seen.address))
    ++phoneAnswers.internet;
  else if (seen.address.problem.empty())
    ++phoneAnswers.empty;
  else
    ++phoneAnswers.unknown;
  if (!addressBeyondColumn(board).empty())
    ++phoneAnswers.addressesBeyondColumn;
  seen.flags = {board.flag(1), board.flag(2), board.flag(3), board.flag(4)};
  seen.answerFile = answerFiles.size() - 1;
  // If no answer line was noted, the board falls back to the line being read.
  seen.line = line != 0 ? line : linesSoFar();
  // The vector is cleared after the move so that it is known to be empty.
  seen.codesRemoved = std::move(boardCodes_);
  boardCodes_.clear();
  boardCuts_.clear();
  // For each cut field, its answer's line is looked up through the field's tag number.
  for (int f = 0; f < kBoardFields; ++f) {
    auto field = static_cast<BoardField>(f);
    if (!board.isCut(field))
      continue;
    ++answerFiles.back().answersCut;
    boardCuts_.push_back(
        {field, tagLines_[static_cast<std::size_t>(answerTagNumber(answerTagOfField(field).tag))],
         board.field(field), board.beyondWidth[static_cast<std::size_t>(f)]});
  }
  // This view is into boardCuts_, which the next boardTaken clears.
  seen.cuts = boardCuts_;
  boardFindings.take(seen, *this);
}

void Observations::advertisementCopied(const std::string& name, const TextReader& file, int lines) {
  FileSeen seen = fileSeen(name, file);
  seen.lines = static_cast<std::uint64_t>(lines);
  advertisements.push_back(std::move(seen));
}

// Counts a nameless run left at the end and closes the board findings; the unread answer files are
// looked for only on the first call.
void Observations::finish() {
  countNamelessBoard();
  boardFindings.boardsEnded();
  if (!finished_)
    lookForUnreadAnswerFiles();
  finished_ = true;
}

}  // namespace boardlst
