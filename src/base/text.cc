// Text operations on 8-bit texts; see text.h.
#include "base/text.h"

#include <cstdlib>

namespace boardlst {

void appendEscapedByte(std::string& to, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  to += "\\x";
  // The high four bits first, then the low four: byte 0x7f appends \x7f.
  to += kHex[byte >> 4];
  to += kHex[byte & 15];
}

std::string shownName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, as the comparison is on unsigned codes.
    if (byte < 0x20 || byte == 0x7f)
      appendEscapedByte(shown, byte);
    else
      shown += c;
  }
  return shown;
}

std::string upperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  // An empty or all-blank text gives an empty view; substr(npos) would throw instead.
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  // last + 1 keeps the last non-blank byte itself: "ab  " gives "ab".
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view firstChars(std::string_view text, std::size_t n) {
  return text.substr(0, n);
}

std::string_view lastChars(std::string_view text, std::size_t n) {
  return n >= text.size() ? text : text.substr(text.size() - n);
}

std::string_view midChars(std::string_view text, std::size_t p, std::size_t n) {
  // Positions count from 1, so 0 names no character; substr then clips n to what remains: ("abc",
  // 2, 5) gives "bc".
  if (p == 0 || p > text.size())
    return {};
  return text.substr(p - 1, n);
}

std::string copiesOf(std::size_t n, int c) {
  // Negative codes wrap the same way: -1 & 0xFF is 255.
  return std::string(n, static_cast<char>(static_cast<unsigned char>(c & 0xFF)));
}

int compareTexts(std::string_view a, std::string_view b) {
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size())
    return 0;
  // Equal over the shorter length: the shorter text sorts first, so "AB" comes before "ABC".
  return a.size() < b.size() ? -1 : 1;
}

std::string decimalDigits(std::int64_t number) {
  return std::to_string(number);
}

std::string decimalText(std::int64_t number) {
  if (number < 0)
    return decimalDigits(number);
  // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on " " + std::string.
  std::string text = " ";
  text += decimalDigits(number);
  return text;
}

}  // namespace boardlst
