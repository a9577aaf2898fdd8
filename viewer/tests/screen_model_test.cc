// The screen model: small pieces of ANSI art and list text, and the cells a caller's terminal
// shows for them.
#include "screen_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ansi_form.h"
#include "html_form.h"
#include "plain_form.h"

namespace boardlst_view {
namespace {

// The text of every screen: rows joined by "|", screens by "#". Bytes stay code page 437.
std::string textOf(const ScreenModel& model) {
  // Each cell adds its raw byte, so a row is only as long as its cells, and a row that no text
  // reached shows as nothing between two '|' marks.
  std::string out;
  for (size_t s = 0; s < model.screens.size(); ++s) {
    if (s > 0)
      out += '#';
    const Screen& screen = model.screens[s];
    for (size_t r = 0; r < screen.rowCount(); ++r) {
      if (r > 0)
        out += '|';
      for (const Cell& cell : screen.row(r))
        out += static_cast<char>(cell.byte);
    }
  }
  return out;
}

// A cell of the last screen as "F/B" in hex, with "*" when it blinks; a side in 24-bit colour
// as "#RRGGBB"; "-" for no such cell.
std::string colourAt(const ScreenModel& model, size_t row, size_t column) {
  // Only the last screen is looked at, so in cases with a clear the positions refer to the screen
  // after it.
  const Screen& screen = model.screens.back();
  // A missing cell reads as "-", which lets a case prove that a row stops short, as in the erase
  // case where row 1 has no column 1.
  if (row >= screen.rowCount() || column >= screen.row(row).size())
    return "-";
  const TextColour colour = screen.row(row)[column].colour;
  const char* hex = "0123456789ABCDEF";
  // A side without 24-bit colour prints its palette number as one hex digit, otherwise six
  // upper-case hex digits, so 0xFF8000 becomes "#FF8000".
  auto side = [hex](unsigned char number, int rgb) {
    if (rgb == kNoRgb)
      return std::string(1, hex[number]);
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb));
    return std::string(text);
  };
  return side(colour.foreground, colour.foregroundRgb) + "/" +
         side(colour.background, colour.backgroundRgb) + (colour.blink ? "*" : "");
}

// Zero-based row and column in the last screen, and the string colourAt must give for that cell.
struct CellCheck {
  size_t row;
  size_t column;
  const char* colour;
};

// One art input: text is what textOf must give, cells are optional colour checks, and ice is
// handed to the model as its options.
struct ArtCase {
  const char* what;
  std::string bytes;
  std::string text;
  std::vector<CellCheck> cells;
  // With ice set, SGR 5 brightens the background instead of blinking: the same input gives "1/C"
  // rather than "1/4*".
  bool ice = false;
};

std::string repeated(char c, size_t count) {
  return std::string(count, c);
}

TEST(ScreenModelTest, ArtFixturesGiveTheirCells) {
  // SGR numbers colours red, green, blue and the PC blue, green, red, so 34 (blue) becomes 1 and
  // 41 (red) becomes 4. The screen is 25 rows by 80 columns: the out-of-range position clamps to
  // row 25, column 80, so X lands at zero-based row 24, column 79 after 24 empty rows.
  const ArtCase cases[] = {
      // Colours and attributes
      {"SGR 1 is a bright foreground", "\x1b[1;31mR", "R", {{0, 0, "C/0"}}},
      {"SGR 22 takes the brightness away",
       "\x1b[1;32mA\x1b[22mB",
       "AB",
       {{0, 0, "A/0"}, {0, 1, "2/0"}}},
      {"SGR 0 and an empty SGR reset everything",
       "\x1b[1;33;44mA\x1b[0mB\x1b[5;35mC\x1b[mD",
       "ABCD",
       {{0, 0, "E/1"}, {0, 1, "7/0"}, {0, 2, "5/0*"}, {0, 3, "7/0"}}},
      {"SGR counts red, green, blue; the PC blue, green, red",
       "\x1b[30;47mK\x1b[34;41mB\x1b[36;43mC",
       "KBC",
       {{0, 0, "0/7"}, {0, 1, "1/4"}, {0, 2, "3/6"}}},
      {"39 and 49 are light grey and black",
       "\x1b[31;42mA\x1b[39mB\x1b[49mC",
       "ABC",
       {{0, 0, "4/2"}, {0, 1, "7/2"}, {0, 2, "7/0"}}},
      {"brightness stays over a new colour",
       "\x1b[1m\x1b[34mA\x1b[37mB",
       "AB",
       {{0, 0, "9/0"}, {0, 1, "F/0"}}},
      {"5 blinks", "\x1b[5;34;41mA\x1b[25mB", "AB", {{0, 0, "1/4*"}, {0, 1, "1/4"}}},
      {"5 with iCE colours is a bright background",
       "\x1b[5;34;41mA\x1b[25mB",
       "AB",
       {{0, 0, "1/C"}, {0, 1, "1/4"}},
       true},
      {"7 swaps the colours, 27 swaps them back",
       "\x1b[1;33;44m\x1b[7mA\x1b[27mB",
       "AB",
       {{0, 0, "1/E"}, {0, 1, "E/1"}}},
      {"23, 24 and 26 change nothing; unknown numbers neither",
       "\x1b[32m\x1b[23;24;26;4;99mA",
       "A",
       {{0, 0, "2/0"}}},
      {"a display code after SGR sets both colours, SGR then builds on it",
       "\x1b[5m@1E@A\x1b[31mB",
       "AB",
       {{0, 0, "E/1"}, {0, 1, "C/1"}}},
      {"a display code's bright background is kept, not blinking", "@C0@A", "A", {{0, 0, "0/C"}}},
      {"SGR 2 (faint) changes nothing", "\x1b[1;31m\x1b[2mA", "A", {{0, 0, "C/0"}}},
      // 24-bit colours, as BBS terminals and art editors write them
      {"ESC[1;R;G;Bt sets the foreground, ESC[0;R;G;Bt the background",
       "\x1b[1;255;128;0tA\x1b[0;0;40;90tB",
       "AB",
       {{0, 0, "#FF8000/0"}, {0, 1, "#FF8000/#00285A"}}},
      {"SGR 0 ends them, a colour number replaces them, 7 swaps them",
       "\x1b[1;1;2;3t\x1b[0;4;5;6tA\x1b[31mB\x1b[7mC\x1b[0mD",
       "ABCD",
       {{0, 0, "#010203/#040506"}, {0, 1, "4/#040506"}, {0, 2, "#040506/4"}, {0, 3, "7/0"}}},
      {"a display code replaces them", "\x1b[1;9;9;9t@1E@A", "A", {{0, 0, "E/1"}}},
      {"SGR 1 ends a 24-bit foreground, SGR 5 a 24-bit background",
       "\x1b[44m\x1b[1;9;9;9t\x1b[0;1;2;3t\x1b[1mA\x1b[5mB",
       "AB",
       {{0, 0, "F/#010203"}, {0, 1, "F/1*"}}},
      {"other forms and values out of range change nothing",
       "\x1b[2;1;2;3tA\x1b[1;256;0;0tB\x1b[1;1;2tC",
       "ABC",
       {{0, 0, "7/0"}, {0, 1, "7/0"}, {0, 2, "7/0"}}},
      // Cursor
      {"cursor forward leaves blank cells", "a\x1b[3Cb", "a   b", {}},
      {"cursor forward to the right edge or past it goes on at the next row's start",
       "\x1b[75Cabcd\x1b[10Cx\r\n\x1b[78C\x1b[1Cy\x1b[200Cz",
       repeated(' ', 75) + "abcd|x|" + repeated(' ', 79) + "y||z",
       {}},
      {"ESC[nG goes to column n", "name\x1b[10Gphone\x1b[Gx", "xame     phone", {}},
      {"ESC[S scrolls up, ESC[T down; the rows scrolled off are kept",
       "a\r\nb\x1b[Sc\x1b[2Td",
       "a||  d|b| c",
       {}},
      {"cursor back overwrites", "abc\x1b[2DX", "aXc", {}},
      {"cursor up and down", "a\r\nb\x1b[AX\x1b[BY", "aX|b Y", {}},
      {"position, counted from 1; f is the same", "\x1b[3;5HX\x1b[1;2fY", " Y||    X", {}},
      {"position without parameters is home", "abc\x1b[HX", "Xbc", {}},
      {"save and restore around a box",
       "\x1b[s\x1b[2;2H+-+\x1b[3;2H| |\x1b[4;2H+-+\x1b[uX",
       "X| +-+| | || +-+",
       {}},
      {"restore keeps the colour in force", "\x1b[s\x1b[31mab\x1b[uX", "Xb", {{0, 0, "4/0"}}},
      // Erasing
      {"erase to the end of the line", "abcdef\x1b[3D\x1b[K", "abc", {}},
      {"erasing in a coloured background leaves that colour",
       "\x1b[44mab\x1b[K\x1b[0m\r\nc",
       "ab" + repeated(' ', 78) + "|c",
       {{0, 79, "7/1"}, {1, 0, "7/0"}, {1, 1, "-"}}},
      {"lines fed in a coloured background scroll in black rows",
       "\x1b[44m" + repeated('\n', 30) + "a",
       repeated('|', 30) + "a",
       {{30, 0, "7/1"}, {29, 0, "-"}}},
      {"erase to the start of the line", "abcdef\x1b[3D\x1b[1K", "    ef", {}},
      {"erase the line", "abcdef\x1b[2Kx", "      x", {}},
      {"erase to the end of the screen", "ab\r\ncd\r\nef\x1b[2;2H\x1b[J", "ab|c", {}},
      {"ESC[2J clears the screen and homes the cursor", "ab\r\n\x1b[2Jcd", "ab#cd", {}},
      {"@CLS@ in the middle of a line", "abc@CLS@def", "abc#def", {}},
      // Controls and wrapping
      {"CR returns, LF alone starts a new line", "ab\rX\nc", "Xb|c", {}},
      {"backspace and tab", "ab\bX\tY", "aX      Y", {}},
      {"the 80th character moves to the next row at once: CR LF then leaves an empty row",
       repeated('x', 80) + "\r\ny",
       repeated('x', 80) + "||y",
       {}},
      {"the 81st character wraps", repeated('x', 81), repeated('x', 80) + "|x", {}},
      {"a cursor move after the 80th character starts from the next row",
       repeated('x', 80) + "\x1b[2Cy\x1b[Az",
       "xxxz" + repeated('x', 76) + "|  y",
       {}},
      {"an empty line stays", "a\r\n\r\nb\r\n", "a||b", {}},
      // Characters
      {"code page 437 bytes are cells", "\xdb\xb0\xc4", "\xdb\xb0\xc4", {}},
      {"byte 0 is a blank cell", std::string("a\0b", 3), std::string("a\0b", 3), {}},
      {"Ctrl-Z ends the contents", "ab\x1a\x1b[31mcd", "ab", {}},
      {"an e-mail-like name stays whole", "Mail@Home", "Mail@Home", {}},
      {"not a display code", "@0G@@cls@", "@0G@@cls@", {}},
      // Broken and foreign sequences leave no trace
      {"another terminal's sequences are dropped",
       "a\x1b[?7hb\x1b[=1;2cc\x1b(Bd\x1b[1;2zE\x1bMf",
       "abcdEf",
       {}},
      {"an unterminated sequence at the end", "a\x1b[12", "a", {}},
      {"a sequence broken by a line end", "a\x1b[12\r\nb", "a|b", {}},
      {"a lone ESC at the end", "a\x1b", "a", {}},
      // A caller's hostile answer leaves no fragment on the screen
      {"blink and a host board code in a name", "Evil\x1b[5m Board", "Evil Board", {}},
      {"a title write, a position report request and a key reassignment are taken whole",
       "\x1b]0;pwned\x07\x1b[6n\x1b[0;68;\"DEL *.*\";13pX",
       "X",
       {}},
      {"a title write ended by ESC \\", "a\x1b]2;title\x1b\\b", "ab", {}},
      {"an unended title write or quoted string ends at the line's end",
       "a\x1b]0;pwned\r\nb\x1b[0;\"DEL\nc\x1b]0;end",
       "a|b|c",
       {}},
      {"an overlong sequence is dropped whole",
       "a\x1b[" + repeated('1', 200) + "mb",
       "ab",
       {{0, 1, "7/0"}}},
      {"parameters out of range stop at the screen's edge",
       "\x1b[99999;99999HX",
       "||||||||||||||||||||||||" + repeated(' ', 79) + "X",
       {}},
      {"moves far off the screen", "\x1b[999999999A\x1b[999999999DX", "X", {}},
  };
  for (const ArtCase& c : cases) {
    // Each case builds a model of its own, with options made from the ice flag alone.
    const ScreenModel model = buildScreenModel(c.bytes, ModelOptions{c.ice});
    EXPECT_EQ(textOf(model), c.text) << c.what;
    for (const CellCheck& check : c.cells) {
      EXPECT_EQ(colourAt(model, check.row, check.column), check.colour)
          << c.what << ", cell " << check.row << ":" << check.column;
    }
  }
}

// Sixty lines overflow the 25-row screen, yet every row stays in the one screen.
TEST(ScreenModelTest, LinesThatScrollOffTheTopAreKept) {
  std::string list;
  for (int line = 1; line <= 60; ++line)
    list += "line " + std::to_string(line) + "\r\n";
  const ScreenModel model = buildScreenModel(list + "\x1b[1;1HX");
  ASSERT_EQ(model.screens.size(), 1u);
  const Screen& screen = model.screens[0];
  // Row 60 holds no cell and is not counted, and X only overwrites a cell, so the count stays 60.
  ASSERT_EQ(screen.rowCount(), 60u);
  EXPECT_EQ(screen.row(0)[5].byte, '1');
  // Home is the top of the screen the caller sees at the end, 25 rows above the cursor's row.
  EXPECT_EQ(screen.row(36)[0].byte, 'X');
  EXPECT_EQ(screen.row(59)[5].byte, '6');
}

TEST(ScreenModelTest, ScreensAndPausesAreWhereTheListPutsThem) {
  // The first clear comes before any text, so screen 0 stays empty; the second starts screen 2
  // after "b\r\n" closed screen 1's last row, and "d" has no line end, so screen 2's last row
  // stays open.
  const ScreenModel model = buildScreenModel("@CLS@a\r\n@PAUSE@b\r\n@CLS@c@PAUSE@\r\nd");
  ASSERT_EQ(model.screens.size(), 3u);
  EXPECT_EQ(model.screens[0].rowCount(), 0u);
  EXPECT_TRUE(model.screens[1].startsWithClear);
  EXPECT_FALSE(model.screens[1].lastRowOpen);
  EXPECT_TRUE(model.screens[2].lastRowOpen);
  // Each pause is kept as a screen index and the row the cursor was on when it was read, not as a
  // cell.
  ASSERT_EQ(model.pauses.size(), 2u);
  EXPECT_EQ(model.pauses[0].screen, 1u);
  EXPECT_EQ(model.pauses[0].row, 1u);  // before "b"
  EXPECT_EQ(model.pauses[1].screen, 2u);
  EXPECT_EQ(model.pauses[1].row, 0u);  // in the row of "c", which is not yet ended
}

// Every form of a list of bad bytes is written, ends, and stays within a small factor of the
// list's size.
void expectBoundedForms(const std::string& what, const std::string& bytes) {
  // Every form must be written to the end and grow at most linearly with the input: a 1000-byte
  // list allows 36096 bytes of plain or ANSI text.
  const ScreenModel model = buildScreenModel(bytes);
  const size_t bound = 32 * bytes.size() + 4096;
  StringOutput plain, ansi, html;
  Status status;
  EXPECT_EQ(writePlainForm(model, plain, nullptr, status), FormEnd::kDone) << what;
  EXPECT_EQ(writeAnsiForm(model, ansi, nullptr, status), FormEnd::kDone) << what;
  EXPECT_TRUE(writeHtmlForm(model, "bad", html).ok()) << what;
  EXPECT_LE(plain.text().size(), bound) << what;
  EXPECT_LE(ansi.text().size(), bound) << what;
  // The HTML bound is larger by 4096 bytes, since the page wraps its screens in a stylesheet and
  // frame that the other forms lack.
  EXPECT_LE(html.text().size(), bound + 4096) << what;
  // No ESC byte may reach the plain form, whatever sequences the input held.
  EXPECT_EQ(plain.text().find('\x1b'), std::string::npos) << what;
}

TEST(ScreenModelTest, BadInputEndsWithBoundedOutput) {
  // After a Ctrl-Z, only the first 5000 NUL bytes count, each as a blank cell; 100000 line feeds
  // give as many kept rows, each allowed at most 32 bytes of output.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unterminated sequences", repeated('\x1b', 1000) + "\x1b[" + repeated(';', 5000)},
      {"an overlong sequence", "\x1b[" + repeated('9', 100000) + "m"},
      {"many parameters", "\x1b[" + repeated(';', 100) + "1m" + "x"},
      {"far cursor moves, again and again",
       [] {
         // Each repetition is 19 bytes: a move clamped to the bottom-right corner, an X, then a
         // clear, so each X lands on a screen of its own and the bound allows about 608 output
         // bytes per screen.
         std::string s;
         for (int i = 0; i < 2000; ++i)
           s += "\x1b[99999;99999HX\x1b[2J";
         return s;
       }()},
      {"clear screens in the middle of lines", repeated('a', 40) + "@CLS@" + repeated('b', 40)},
      {"NUL and Ctrl-Z bytes", std::string(5000, '\0') + "\x1a" + std::string(5000, '\0')},
      {"nothing but line feeds", repeated('\n', 100000)},
  };
  for (const auto& c : cases)
    expectBoundedForms(c.what, c.bytes);
}

TEST(ScreenModelTest, ATenMegabyteAdvertisementIsShownInReasonableTime) {
  // Art lines in changing colours with cursor moves, ten megabytes of them.
  const std::string line =
      "\x1b[1;33;44m\xdb\xdb\xb2\xb1\xb0\x1b[0;36m Heron \x1b[5C\x1b[s"
      "\x1b[31mred\x1b[u\x1b[K" +
      repeated('\xc4', 40) + "\r\n";
  // Whole lines are appended until 10 MiB is reached, so the input ends a little past that size,
  // on a line end.
  std::string ad;
  while (ad.size() < 10 * 1024 * 1024)
    ad += line;
  // The timing covers building the model and writing all three forms.
  const auto start = std::chrono::steady_clock::now();
  expectBoundedForms("ten megabytes", ad);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
#ifdef NDEBUG
  // A few seconds in an optimized build; a hang would be minutes. Sanitizer builds are unoptimized
  // and run it over a minute, so there only the bounds count.
  EXPECT_LT(seconds.count(), 60.0);
#else
  (void)seconds;
#endif
}

}  // namespace
}  // namespace boardlst_view
