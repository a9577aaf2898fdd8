// Numbers written in configuration lines: the numeric value of a text, the way the host board's
// own tools read numbers, and the rounding that turns it into a whole number.
#pragma once

#include <cstdint>
#include <string_view>

namespace boardlst {

// Reads a number from the start of a text: decimal with sign, point and E or D exponent (blanks,
// tabs, CR and LF ignored inside it), or &H hex, &O octal, & octal. Reading stops at the first
// character that cannot continue the number; a text that does not start with one gives 0.
double numericValue(std::string_view text);

// The nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4), held to the
// range of a 16-bit setting.
std::int16_t nearestWhole(double value);

// numericValue followed by nearestWhole: how every numeric configuration line is taken.
std::int16_t wholeValue(std::string_view text);

}  // namespace boardlst
