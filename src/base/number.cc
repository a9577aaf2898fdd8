// Numeric value of a text and rounding; see number.h.
#include "base/number.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace boardlst {
namespace {

bool isIgnoredInsideDecimal(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

// &H1F, &O17 and &17: whole numbers in base 16 or 8.
double radixValue(std::string_view text) {
  std::size_t i = 1;  // past the ampersand
  int base = 8;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
    base = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
    ++i;
  }
  double value = 0;
  for (; i < text.size(); ++i) {
    int digit = digitValue(text[i], base);
    if (digit < 0)
      break;
    value = value * base + digit;
  }
  return value;
}

// Collects the characters of a decimal number, leaving out the ignored ones, into a form strtod
// takes; the program never sets a locale, so the decimal point is ".".
double decimalValue(std::string_view text) {
  std::string number;
  std::size_t i = 0;
  auto skipIgnored = [&] {
    while (i < text.size() && isIgnoredInsideDecimal(text[i]))
      ++i;
  };
  skipIgnored();
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    number += text[i++];
  bool sawPoint = false;
  bool sawDigit = false;
  for (skipIgnored(); i < text.size(); skipIgnored()) {
    char c = text[i];
    if (isDigit(c)) {
      sawDigit = true;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
    number += c;
    ++i;
  }
  if (!sawDigit)
    return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    ++i;
    skipIgnored();
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      exponent += text[i++];
    bool exponentDigit = false;
    for (skipIgnored(); i < text.size() && isDigit(text[i]); skipIgnored()) {
      exponent += text[i++];
      exponentDigit = true;
    }
    if (exponentDigit)
      number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

double numericValue(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() &&
         (text[start] == ' ' || text[start] == '\t' || text[start] == '\n')) {
    ++start;
  }
  text.remove_prefix(start);
  if (!text.empty() && text[0] == '&')
    return radixValue(text);
  return decimalValue(text);
}

std::int16_t nearestWhole(double value) {
  if (std::isnan(value))
    return 0;
  double rounded = std::nearbyint(value);  // the default rounding mode sends halves to even
  if (rounded < INT16_MIN)
    return INT16_MIN;
  if (rounded > INT16_MAX)
    return INT16_MAX;
  return static_cast<std::int16_t>(rounded);
}

std::int16_t wholeValue(std::string_view text) {
  return nearestWhole(numericValue(text));
}

}  // namespace boardlst
