// The numeric value of any text, and the rounding to a whole number of any double: no undefined
// behaviour, no NaN from a text, results in the 16-bit range and the nearest whole number with
// halves to even.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/number.h"
#include "fuzz_check.h"

namespace {

void checkRounding(double value) {
  std::int16_t whole = boardlst::nearestWhole(value);
  if (std::isnan(value))
    return;  // held to a value, which one does not matter
  if (value >= 32767.5) {
    FUZZ_CHECK(whole == INT16_MAX || value == 32767.5);
    return;
  }
  if (value <= -32768.5) {
    FUZZ_CHECK(whole == INT16_MIN || value == -32768.5);
    return;
  }
  double distance = std::fabs(static_cast<double>(whole) - value);
  FUZZ_CHECK(distance <= 0.5);
  if (distance == 0.5)
    FUZZ_CHECK(whole % 2 == 0);
}

// A plain integer of up to nine digits, possibly signed and led by blanks, has its own value.
bool isPlainInteger(std::string_view text, long& value) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos)
    return false;
  std::size_t start = i;
  if (text[i] == '-' || text[i] == '+')
    ++i;
  std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    ++i;
  if (i != text.size() || i == digits || i - digits > 9)
    return false;
  value = std::stol(std::string(text.substr(start)));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = boardlst::numericValue(text);
  FUZZ_CHECK(!std::isnan(value));
  checkRounding(value);
  FUZZ_CHECK(boardlst::wholeValue(text) == boardlst::nearestWhole(value));
  long plain = 0;
  if (isPlainInteger(text, plain))
    FUZZ_CHECK(value == static_cast<double>(plain));

  // The same bytes as a double: infinities, NaN, subnormals and huge values.
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    checkRounding(raw);
  }
  return 0;
}
