// Text operations on the program's 8-bit texts. A text is a std::string used as a byte container:
// no locale, no encoding, every comparison on unsigned codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace boardlst {

constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kNul = 0;
constexpr char kCtrlZ = 26;

// The longest text the program keeps; longer input lines are cut to it.
constexpr std::size_t kMaxTextLength = 32767;

// Letters a to z become A to Z; every other code, those above 127 included, stays.
std::string upperCased(std::string_view text);

// Appends byte as \xNN (two lower-case hexadecimal digits): how a message shows a byte that
// must not reach the terminal as it is.
void appendEscapedByte(std::string& to, unsigned char byte);

// A file name as a message shows it: each control byte (0x00-0x1f, 0x7f) as \xNN, so a name
// from a configuration or a directory cannot move the cursor or recolour the operator's
// terminal. Everything else, backslashes of DOS paths included, stays as it is.
std::string shownName(std::string_view name);

// Only the blank (code 32) is trimmed; tabs and other codes stay.
std::string_view withoutLeadingBlanks(std::string_view text);
std::string_view withoutTrailingBlanks(std::string_view text);

std::string_view firstChars(std::string_view text, std::size_t n);
std::string_view lastChars(std::string_view text, std::size_t n);
// n characters from position p, counting from 1; empty when p lies beyond the text.
std::string_view midChars(std::string_view text, std::size_t p, std::size_t n);

// n characters of code c; only the low 8 bits of c count (300 gives commas).
std::string copiesOf(std::size_t n, int c);

// Byte-wise comparison on unsigned codes: negative, zero or positive.
int compareTexts(std::string_view a, std::string_view b);

// A sign character (blank or "-") followed by the digits: 7 gives " 7", -12 gives "-12".
std::string decimalText(std::int64_t number);
// The digits alone, with the minus sign for negative numbers.
std::string decimalDigits(std::int64_t number);

}  // namespace boardlst
