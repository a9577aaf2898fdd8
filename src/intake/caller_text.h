// Callers' text as data. Every answer was typed by a caller of the host board, and the list
// carries it to every reader's screen and to the operator's console; escape sequences, terminal
// controls and the host board's own display codes in it would act there (clear the screen,
// retitle the window, make the terminal type into the host board, reprogram a key). Answers are
// cleaned of them where they are read, so the list, the exports and the reports can trust them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boardlst {

// An answer with every code taken out, and what was taken out.
struct NeutralisedText {
  std::string text;
  // Each escape sequence, control byte (shown as a blank in text) and host-board code taken
  // out, in the order they were met, as they stood.
  std::vector<std::string> removed;
};

// False when text holds no byte that can begin a code (ESC, a terminal control, "@"): then
// neutralised(text) gives text unchanged. One look at each byte, for the usual answer.
bool mayHoldCallerCodes(std::string_view text);

// The answer as it can be shown safely:
// - escape sequences go whole: "ESC [" with its parameter and intermediate bytes (0x20 to 0x3F,
//   a double-quoted string among them, as the old key reassignment writes it) and its final byte
//   (0x40 to 0x7E) when there is one; "ESC ]" up to and including BEL or "ESC \" (or the end);
//   any other ESC with the byte after it; an ESC at the end alone;
// - BEL, BS, TAB, LF, VT, FF, CR, SO, SI, CAN, SUB and DEL each become one blank;
// - host-board codes go: "@", 2 to 12 letters, digits, "_" or ":", "@" (@0F@, @CLS@, @PAUSE@);
// - and so on until nothing is left to take out: what is left holds none of them, even where
//   taking one out joins the pieces of another (@<ESC>[0mCLS@).
// Every other byte stays: "@" in ordinary text, letters, cp437 glyphs and box drawing, and the
// glyph bytes below 32 that terminals show rather than act on.
NeutralisedText neutralised(std::string_view text);

}  // namespace boardlst
