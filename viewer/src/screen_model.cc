// A list fed through a terminal emulator (libvterm) the way the host board sends it to a caller.
//
// libvterm keeps the screen: cursor moves, wrapping, scrolling, erasing. This file decides what of
// the list reaches it. Text bytes are passed as private-use characters U+E000 + byte, so libvterm
// neither decodes nor translates them and every cell gives its code page 437 byte back. Colours
// are kept by CallerPen, which knows the PC's bright and blink bits, and are handed to libvterm as
// indexed colours 0-15 in PC numbering, or as 24-bit colours where the art chose those. Everything
// else in an escape sequence is checked and clamped here, so libvterm only ever sees the few
// sequences a caller's terminal knows.
#include "screen_model.h"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <string>

#include "caller_pen.h"

namespace boardlst_view {
namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLf = 10;
constexpr unsigned char kCr = 13;
constexpr unsigned char kCtrlZ = 26;
constexpr unsigned char kEscape = 27;
constexpr char kCodeMark = '@';
constexpr std::string_view kClearCode = "@CLS@";
constexpr std::string_view kPauseCode = "@PAUSE@";
constexpr char32_t kPrivateUseBase = 0xE000;
// ESC 7 and ESC 8: the cursor saves and restores libvterm knows in every mode.
constexpr std::string_view kSaveCursor = "\x1b\x37";
constexpr std::string_view kRestoreCursor = "\x1b\x38";

// Longer sequences are read to their end but not obeyed: no art needs them.
constexpr size_t kLongestSequence = 64;
constexpr size_t kMostParameters = 16;
constexpr int kLargestParameter = 9999;
// Cursor moves and positions beyond the screen stop at its edge anyway.
constexpr int kLargestMove = 999;

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// The terminal of one caller, writing into the model.
class CallerTerminal {
 public:
  CallerTerminal(ScreenModel& model, bool ice) : model_(model), ice_(ice) {
    vterm_ = vterm_new(kScreenRows, kScreenColumns);
    vterm_set_utf8(vterm_, 1);
    screen_ = vterm_obtain_screen(vterm_);
    callbacks_.sb_pushline = &CallerTerminal::pushLine;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
    model_.screens.emplace_back();
    useColour(pen_.colour(ice_), true);
  }
  ~CallerTerminal() { vterm_free(vterm_); }
  CallerTerminal(const CallerTerminal&) = delete;
  CallerTerminal& operator=(const CallerTerminal&) = delete;

  CallerPen& pen() { return pen_; }

  // Writing the 80th character of a row moves the cursor to the start of the next one at once, as
  // on the DOS terminals BBS art is drawn for (libvterm waits for the next character), so the
  // wrap is written here, counting the columns of a run of characters from where it began.
  void character(unsigned char byte) {
    if (!inRun_) {
      flush();
      runEnd_ = static_cast<size_t>(cursor().col);
      inRun_ = true;
    }
    ++runEnd_;
    const char32_t c = kPrivateUseBase + byte;
    input_.push_back(static_cast<char>(0xE0 | (c >> 12)));
    input_.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    input_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    if (runEnd_ % kScreenColumns == 0)
      newLines(1);
    flushWhenFull();
  }
  void control(unsigned char byte) {
    endRun();
    input_.push_back(static_cast<char>(byte));
    flushWhenFull();
  }
  // A line feed also returns the carriage: lists and art edited on Linux end lines with LF alone.
  // Once the screen has scrolled empty, each further line feed only adds an empty row; those are
  // added here, so a flood of empty lines costs no scrolling.
  void lineFeeds(size_t count) {
    endRun();
    const size_t fed = std::min(count, static_cast<size_t>(2 * kScreenRows));
    newLines(fed);
    if (fed == count) {
      flushWhenFull();
      return;
    }
    flush();
    for (size_t i = fed; i < count; ++i)
      model_.screens.back().addRow({});
  }
  void send(std::string_view sequence) {
    endRun();
    input_ += sequence;
    flushWhenFull();
  }

  // A move forward past the right edge goes on at the start of the next row.
  void forward(int columns) {
    endRun();
    flush();
    if (cursor().col + columns >= kScreenColumns) {
      input_ += "\r\n";
    } else {
      input_ += "\x1b[" + std::to_string(columns) + "C";
    }
  }

  void penChanged() { useColour(pen_.colour(ice_), false); }
  // libvterm's own restore brings back the pen it saved, which the list's pen does not follow.
  void restoreCursor() {
    endRun();
    input_ += kRestoreCursor;
    useColour(pen_.colour(ice_), true);
  }

  void clearScreen() {
    endRun();
    endScreen();
    model_.screens.emplace_back().startsWithClear = true;
    input_ += "\x1b[H\x1b[2J";
  }

  void pause() {
    endRun();
    flush();
    const VTermPos at = cursor();
    model_.pauses.push_back(PausePoint{
        model_.screens.size() - 1, model_.screens.back().rowCount() + static_cast<size_t>(at.row),
        static_cast<size_t>(at.col)});
  }

  void finish() {
    endRun();
    endScreen();
  }

 private:
  void endRun() { inRun_ = false; }

  // Rows scrolled in at the bottom are blank in black whatever colour the pen has, as in the
  // pictures BBS art is judged by (libvterm would give them the pen's background).
  void newLines(size_t count) {
    const bool colouredPen = colour_.background != 0 || colour_.backgroundRgb != kNoRgb;
    if (colouredPen)
      input_ += "\x1b[48;5;0m";
    for (size_t i = 0; i < count; ++i)
      input_ += "\r\n";
    if (colouredPen)
      useColour(colour_, true);
  }

  void useColour(TextColour colour, bool always) {
    if (!always && colour == colour_)
      return;
    colour_ = colour;
    input_ += "\x1b[0;" + side(38, colour.foreground, colour.foregroundRgb) + ";" +
              side(48, colour.background, colour.backgroundRgb) + (colour.blink ? ";5m" : "m");
  }

  // libvterm keeps a 24-bit colour as it is, and a PC colour number as an indexed colour.
  static std::string side(int base, unsigned char number, int rgb) {
    if (rgb == kNoRgb)
      return std::to_string(base) + ";5;" + std::to_string(number);
    return std::to_string(base) + ";2;" + std::to_string((rgb >> 16) & 255) + ";" +
           std::to_string((rgb >> 8) & 255) + ";" + std::to_string(rgb & 255);
  }

  void flushWhenFull() {
    if (input_.size() >= 4096)
      flush();
  }

  void flush() {
    if (!input_.empty())
      vterm_input_write(vterm_, input_.data(), input_.size());
    input_.clear();
  }

  VTermPos cursor() {
    VTermPos position;
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return position;
  }

  static Cell cellOf(const VTermScreenCell& from) {
    Cell cell;
    const uint32_t c = from.chars[0];
    if (c >= kPrivateUseBase && c <= kPrivateUseBase + 255) {
      cell.byte = static_cast<unsigned char>(c - kPrivateUseBase);
      cell.written = true;
    } else if (c != 0) {
      cell.byte = '?';  // never sent; kept visible should libvterm ever make one up
      cell.written = true;
    }
    if (VTERM_COLOR_IS_INDEXED(&from.fg)) {
      cell.colour.foreground = from.fg.indexed.idx & 15;
    } else if (VTERM_COLOR_IS_RGB(&from.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&from.fg)) {
      cell.colour.foregroundRgb = rgbOf(from.fg);
      cell.colour.foreground = nearestPcColour(cell.colour.foregroundRgb);
    }
    if (VTERM_COLOR_IS_INDEXED(&from.bg)) {
      cell.colour.background = from.bg.indexed.idx & 15;
    } else if (VTERM_COLOR_IS_RGB(&from.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&from.bg)) {
      cell.colour.backgroundRgb = rgbOf(from.bg);
      cell.colour.background = nearestPcColour(cell.colour.backgroundRgb);
    }
    cell.colour.blink = from.attrs.blink != 0;
    // A cell erased in a coloured background shows that colour, so it counts as written. (A
    // 24-bit colour's number is the nearest PC colour, which the picture falls back on for black:
    // the renderer takes 24-bit black for none.)
    if (!cell.written && (cell.colour.background != 0 || cell.colour.backgroundRgb != kNoRgb))
      cell.written = true;
    return cell;
  }

  static int rgbOf(const VTermColor& colour) {
    return (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
  }

  // Adds a row to the screen being built, up to its last written cell.
  static void addRow(Screen& screen, const std::array<Cell, kScreenColumns>& cells) {
    size_t length = kScreenColumns;
    while (length > 0 && !cells[length - 1].written)
      --length;
    screen.addRow(std::span<const Cell>(cells.data(), length));
  }

  static int pushLine(int columns, const VTermScreenCell* cells, void* user) {
    auto* self = static_cast<CallerTerminal*>(user);
    std::array<Cell, kScreenColumns> row;
    for (int column = 0; column < columns && column < kScreenColumns; ++column)
      row[column] = cellOf(cells[column]);
    addRow(self->model_.screens.back(), row);
    return 1;
  }

  // Takes the rows still on the terminal's screen into the model: those up to the cursor's (not
  // its own when the cursor stands at its start) and any below holding text.
  void endScreen() {
    flush();
    const VTermPos at = cursor();
    std::array<std::array<Cell, kScreenColumns>, kScreenRows> rows;
    int lastRow = at.col > 0 ? at.row : at.row - 1;
    for (int row = 0; row < kScreenRows; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        rows[row][column] = cellOf(cell);
        if (rows[row][column].written)
          lastRow = std::max(lastRow, row);
      }
    }
    Screen& screen = model_.screens.back();
    for (int row = 0; row <= lastRow; ++row)
      addRow(screen, rows[row]);
    screen.lastRowOpen = at.col > 0 && at.row == lastRow;
  }

  ScreenModel& model_;
  const bool ice_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  CallerPen pen_;
  TextColour colour_;
  std::string input_;
  bool inRun_ = false;  // the last thing written was a character
  size_t runEnd_ = 0;   // where the run of characters ends, counted from its row's start
};

struct ControlSequence {
  size_t length = 0;    // bytes taken from the list
  bool obeyed = false;  // false: dropped without a trace
  char final = 0;
  std::array<int, kMostParameters> parameters{};  // -1: left empty
  size_t parameterCount = 0;

  int parameter(size_t index, int absent) const {
    return index < parameterCount && parameters[index] >= 0 ? parameters[index] : absent;
  }
};

// Reads the escape sequence at the start of rest (rest[0] is ESC). A sequence broken by a byte
// that cannot stand in it ends before that byte, which is then read as usual.
ControlSequence readEscape(std::string_view rest) {
  ControlSequence sequence;
  if (rest.size() >= 2 && rest[1] == ']') {
    // An operating system command (a window title, a colour): to BEL or ESC \, never obeyed.
    // One left open ends at the line's end, so a broken record cannot hide the rest of a list.
    size_t at = 2;
    while (at < rest.size() && rest[at] != '\a' && rest[at] != '\r' && rest[at] != '\n' &&
           !(rest[at] == '\x1b' && at + 1 < rest.size() && rest[at + 1] == '\\'))
      ++at;
    if (at < rest.size() && rest[at] == '\a') {
      sequence.length = at + 1;
    } else if (at < rest.size() && rest[at] == '\x1b') {
      sequence.length = at + 2;
    } else {
      sequence.length = at;
    }
    return sequence;
  }
  if (rest.size() < 2 || rest[1] != '[') {
    // ESC, any intermediate bytes, a final byte: e.g. "ESC ( B", which chooses a character set.
    size_t at = 1;
    while (at < rest.size() && at < kLongestSequence && rest[at] >= 0x20 && rest[at] <= 0x2F)
      ++at;
    const bool final = at < rest.size() && rest[at] >= 0x30 && rest[at] <= 0x7E;
    sequence.length = final ? at + 1 : at;
    return sequence;
  }
  size_t at = 2;
  bool plain = true;  // no private marker, no intermediate byte
  int value = -1;
  auto endParameter = [&] {
    if (sequence.parameterCount < kMostParameters)
      sequence.parameters[sequence.parameterCount++] = value;
    value = -1;
  };
  bool any = false;
  for (; at < rest.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(rest[at]);
    if (c >= '0' && c <= '9') {
      value = std::min(kLargestParameter, std::max(value, 0) * 10 + (c - '0'));
      any = true;
    } else if (c == ';' || c == ':') {
      endParameter();
      any = true;
    } else if (c == '"') {
      // A quoted string: the old key reassignment's text ("ESC[0;68;"DIR";13p"), never obeyed.
      // One left open ends before the line's end, like the sequence it stands in.
      const size_t close = rest.find_first_of("\"\r\n", at + 1);
      if (close == std::string_view::npos || rest[close] != '"') {
        sequence.length = close == std::string_view::npos ? rest.size() : close;
        return sequence;
      }
      at = close;
      plain = false;
    } else if (c >= 0x3C && c <= 0x3F) {
      plain = false;  // a private marker: another terminal's sequence
    } else if (c >= 0x20 && c <= 0x2F) {
      plain = false;
    } else {
      break;
    }
  }
  sequence.length = at;
  if (at == rest.size())
    return sequence;  // unterminated
  const unsigned char final = static_cast<unsigned char>(rest[at]);
  if (final < 0x40 || final > 0x7E)
    return sequence;  // broken by a byte that is no part of a sequence
  sequence.length = at + 1;
  if (any)
    endParameter();
  sequence.final = static_cast<char>(final);
  sequence.obeyed = plain && sequence.length <= kLongestSequence;
  return sequence;
}

void obey(const ControlSequence& sequence, CallerTerminal& terminal) {
  auto clamped = [&](size_t index) {
    return std::to_string(std::clamp(sequence.parameter(index, 1), 1, kLargestMove));
  };
  switch (sequence.final) {
    case 'm':
      terminal.pen().applySgr(
          std::span<const int>(sequence.parameters.data(), sequence.parameterCount));
      terminal.penChanged();
      break;
    case 'A':
    case 'B':
    case 'D': terminal.send("\x1b[" + clamped(0) + sequence.final); break;
    case 'C': terminal.forward(std::clamp(sequence.parameter(0, 1), 1, kLargestMove)); break;
    case 'G': terminal.send("\x1b[" + clamped(0) + "G"); break;
    case 'S':
    case 'T':
      terminal.send("\x1b[" + std::to_string(std::clamp(sequence.parameter(0, 1), 1, kScreenRows)) +
                    sequence.final);
      break;
    case 't':
      terminal.pen().applyTrueColour(
          std::span<const int>(sequence.parameters.data(), sequence.parameterCount));
      terminal.penChanged();
      break;
    case 'H':
    case 'f': terminal.send("\x1b[" + clamped(0) + ";" + clamped(1) + "H"); break;
    case 's': terminal.send(kSaveCursor); break;
    case 'u': terminal.restoreCursor(); break;
    case 'J': {
      const int mode = sequence.parameter(0, 0);
      if (mode == 2) {
        terminal.clearScreen();
      } else if (mode <= 1) {
        terminal.send("\x1b[" + std::to_string(mode) + "J");
      }
      break;
    }
    case 'K': {
      const int mode = sequence.parameter(0, 0);
      if (mode <= 2)
        terminal.send("\x1b[" + std::to_string(mode) + "K");
      break;
    }
    default: break;  // not a caller terminal's sequence
  }
}

}  // namespace

std::span<const Cell> Screen::row(size_t index) const {
  const size_t start = index == 0 ? 0 : rowEnds_[index - 1];
  return std::span<const Cell>(cells_.data() + start, rowEnds_[index] - start);
}

void Screen::addRow(std::span<const Cell> cells) {
  cells_.insert(cells_.end(), cells.begin(), cells.end());
  rowEnds_.push_back(cells_.size());
}

ScreenModel buildScreenModel(std::string_view bytes, const ModelOptions& options) {
  ScreenModel model;
  CallerTerminal terminal(model, options.iceColours);
  size_t at = 0;
  while (at < bytes.size()) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    const std::string_view rest = bytes.substr(at);
    if (byte == kCtrlZ)
      break;
    if (byte == kEscape) {
      const ControlSequence sequence = readEscape(rest);
      if (sequence.obeyed)
        obey(sequence, terminal);
      at += sequence.length;
    } else if (byte == kCodeMark && rest.size() >= 4 && rest[3] == kCodeMark &&
               hexValue(rest[1]) >= 0 && hexValue(rest[2]) >= 0) {
      terminal.pen().setDisplayCode(static_cast<unsigned char>(hexValue(rest[2])),
                                    static_cast<unsigned char>(hexValue(rest[1])));
      terminal.penChanged();
      at += 4;
    } else if (rest.starts_with(kClearCode)) {
      terminal.clearScreen();
      at += kClearCode.size();
    } else if (rest.starts_with(kPauseCode)) {
      terminal.pause();
      at += kPauseCode.size();
    } else if (byte == kCr || byte == kLf) {
      // A run of line ends: CRs in it change nothing beside the line feeds' own returns.
      size_t feeds = 0;
      for (; at < bytes.size() && (bytes[at] == kCr || bytes[at] == kLf); ++at)
        feeds += bytes[at] == kLf ? 1 : 0;
      if (feeds == 0) {
        terminal.control(kCr);
      } else {
        terminal.lineFeeds(feeds);
      }
    } else {
      if (byte == kBackspace || byte == kTab) {
        terminal.control(byte);
      } else {
        terminal.character(byte);
      }
      ++at;
    }
  }
  terminal.finish();
  return model;
}

}  // namespace boardlst_view
