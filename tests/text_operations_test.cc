// The number and text operations every part of the program builds on: how a configuration line
// becomes a number, how numbers become text, and the byte-wise text rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/number.h"
#include "base/text.h"
#include "support/program_runner.h"

namespace boardlst::testing {
namespace {

struct NumberCase {
  const char* text;
  double value;
};

TEST(NumericValue, ReadsTheNumberAtTheStartOfAText) {
  // Reading stops at the first byte that cannot continue the number: "1.2.3" gives 1.2 and "1,000"
  // gives 1. A sign, a point or an exponent letter without digits adds nothing, so "+" is 0 and
  // "1Ex" is 1. "&18" gives 1 because 8 is no octal digit.
  const NumberCase cases[] = {
      // decimal, with what follows ignored
      {" 12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-7", -7},
      {"+7", 7},
      {"2.5", 2.5},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1,000", 1},
      {"+", 0},
      {"-", 0},
      {".", 0},
      {"x5", 0},
      // exponents, E or D in either case; one without digits is no exponent
      {"1E2", 100},
      {"1e2", 100},
      {"1D2", 100},
      {"1d2", 100},
      {"1E-2", 0.01},
      {"2.5E+1", 25},
      {"1E", 1},
      {"1Ex", 1},
      // blanks, tabs and LF before the number; blanks, tabs, CR and LF inside it
      {"\t\n 5", 5},
      {"1 2", 12},
      {"- 7", -7},
      {"1 . 5", 1.5},
      {"1 E 2", 100},
      {"1\t2\r\n3", 123},
      // hexadecimal and octal
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", 65535},
      {"&H1G", 1},
      {"&H", 0},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&8", 0},
      {" &H10", 16},
      // a sign does not go with the ampersand forms
      {"-&H1", 0},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so results such as 0.01 from "1E-2"
  // need not match exactly in every bit.
  for (const NumberCase& test : cases)
    EXPECT_DOUBLE_EQ(numericValue(test.text), test.value) << "text [" << escaped(test.text) << "]";
}

TEST(NearestWhole, RoundsHalvesToTheEvenNeighbour) {
  struct RoundCase {
    double value;
    int whole;
  };
  // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), while 2.50001 rounds up to 3.
  // Results are held to -32768..32767, so 32768 gives 32767 and -1e300 gives -32768.
  const RoundCase rounding[] = {
      {0, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-3.5, -4},
      {0.49999, 0},
      {2.50001, 3},
      {-2.6, -3},
      {1.2, 1},
      {32767, 32767},
      {-32768, -32768},
      {32767.4, 32767},
      {-32768.4, -32768},
      // beyond 16 bits the value is held to the range
      {32768, 32767},
      {40000, 32767},
      {1e300, 32767},
      {-32769, -32768},
      {-1e300, -32768},
  };
  for (const RoundCase& test : rounding)
    EXPECT_EQ(nearestWhole(test.value), test.whole) << "value " << test.value;
  // Infinities are held to the same limits.
  EXPECT_EQ(nearestWhole(HUGE_VAL), 32767);
  EXPECT_EQ(nearestWhole(-HUGE_VAL), -32768);
}

TEST(WholeValue, IsTheRoundedNumericValue) {
  struct WholeCase {
    const char* text;
    int whole;
  };
  // wholeValue is nearestWhole of numericValue: "&HCD" reads as 205, "2.5" rounds to the even 2,
  // and "1E9" is held to 32767.
  const WholeCase cases[] = {{"205", 205},   {"2.5", 2},       {"3.5", 4}, {"&HCD", 205},
                             {"1E9", 32767}, {"-1E9", -32768}, {"ten", 0}};
  for (const WholeCase& test : cases)
    EXPECT_EQ(wholeValue(test.text), test.whole) << "text [" << test.text << "]";
}

TEST(DecimalText, IsASignCharacterAndTheDigits) {
  struct DecimalCase {
    std::int64_t number;
    const char* text;
    const char* digits;
  };
  // decimalText puts a blank where a minus would go for non-negative numbers, so 7 gives " 7" and
  // -12 gives "-12". decimalDigits drops that blank but keeps the minus.
  const DecimalCase cases[] = {
      {0, " 0", "0"},
      {7, " 7", "7"},
      {-12, "-12", "-12"},
      {10, " 10", "10"},
      {32767, " 32767", "32767"},
      {-32768, "-32768", "-32768"},
  };
  for (const DecimalCase& test : cases) {
    EXPECT_EQ(decimalText(test.number), test.text) << test.number;
    EXPECT_EQ(decimalDigits(test.number), test.digits) << test.number;
  }
}

TEST(UpperCased, ChangesOnlyTheLettersAToZ) {
  struct UpperCase {
    std::string text;
    std::string upper;
  };
  // Only bytes a to z change. Their neighbours ` and {, bytes above 127 and an embedded NUL stay;
  // the cases built with an explicit length check that the NUL does not end the text.
  const UpperCase cases[] = {
      {"abc{", "ABC{"},
      {"`az{", "`AZ{"},  // the codes next to a and z stay
      {"@Mixed Case 1!", "@MIXED CASE 1!"},
      {"\xE4\x84\x81\xFF", "\xE4\x84\x81\xFF"},  // codes above 127 stay
      {"", ""},
      {std::string("a\0b", 3), std::string("A\0B", 3)},
  };
  for (const UpperCase& test : cases)
    EXPECT_EQ(upperCased(test.text), test.upper) << escaped(test.text);
}

TEST(Trimming, RemovesOnlyTheBlank) {
  struct TrimCase {
    std::string text;
    std::string withoutLeading;
    std::string withoutTrailing;
  };
  // Only the space counts as a blank: tabs and byte 0xFF are kept, so " \t " loses one space at
  // each end and no more.
  const TrimCase cases[] = {
      {"  a b  ", "a b  ", "  a b"},
      {"\ta\t", "\ta\t", "\ta\t"},
      {"\xFF a \xFF", "\xFF a \xFF", "\xFF a \xFF"},
      {" \t ", "\t ", " \t"},
      {"   ", "", ""},
      {"", "", ""},
      {"x", "x", "x"},
  };
  for (const TrimCase& test : cases) {
    EXPECT_EQ(withoutLeadingBlanks(test.text), test.withoutLeading) << escaped(test.text);
    EXPECT_EQ(withoutTrailingBlanks(test.text), test.withoutTrailing) << escaped(test.text);
  }
}

// midChars counts positions from 1. A start past the end gives "", and a length running past the
// end is cut, so midChars("TITLE", 3, 28) is "TLE".
TEST(Cutting, FirstLastAndMiddleCharacters) {
  EXPECT_EQ(firstChars("abcd", 9), "abcd");
  EXPECT_EQ(firstChars("abcd", 4), "abcd");
  EXPECT_EQ(firstChars("abcd", 2), "ab");
  EXPECT_EQ(firstChars("abcd", 0), "");
  EXPECT_EQ(firstChars("", 3), "");
  EXPECT_EQ(lastChars("abcd", 9), "abcd");
  EXPECT_EQ(lastChars("abcd", 2), "cd");
  EXPECT_EQ(lastChars("abcd", 0), "");
  EXPECT_EQ(lastChars("", 1), "");
  EXPECT_EQ(midChars("abcdefgh", 9, 7), "");  // position beyond the last character
  EXPECT_EQ(midChars("abcdefgh", 8, 7), "h");
  EXPECT_EQ(midChars("abcdefgh", 3, 2), "cd");
  EXPECT_EQ(midChars("abcdefgh", 1, 8), "abcdefgh");
  EXPECT_EQ(midChars("abcdefgh", 3, 0), "");
  EXPECT_EQ(midChars("", 1, 1), "");
  EXPECT_EQ(midChars("TITLE", 3, 28), "TLE");
  EXPECT_EQ(midChars("T", 3, 28), "");
}

// The count comes first and the code second. Only the low 8 bits of the code are used, so 300
// gives 44 (','), -1 gives 0xFF and 256 gives NUL.
TEST(CopiesOf, UsesTheLow8BitsOfTheCode) {
  EXPECT_EQ(copiesOf(77, 300), std::string(77, ','));
  EXPECT_EQ(copiesOf(3, -1), "\xFF\xFF\xFF");
  EXPECT_EQ(copiesOf(2, 205), "\xCD\xCD");
  EXPECT_EQ(copiesOf(2, 256), std::string(2, '\0'));
  EXPECT_EQ(copiesOf(77, 0), std::string(77, '\0'));
  EXPECT_EQ(copiesOf(0, 65), "");
}

TEST(CompareTexts, ComparesUnsignedCodesThenLength) {
  struct CompareCase {
    std::string a;
    std::string b;
    int sign;
  };
  // Bytes compare as unsigned codes, so "\x80" sorts after "z" and "Z" before "a". When one text
  // starts the other, the shorter sorts first, so "1" comes before "1 ".
  const CompareCase cases[] = {
      {"AB", "ABC", -1},   {"B", "ABC", 1},     {"Z", "a", -1}, {"\x80", "z", 1},
      {"\xFF", "\x80", 1}, {"", "", 0},         {"", "A", -1},  {"abc", "abc", 0},
      {"a ", "a", 1},      {"300", "14400", 1},  // digits compare as text
      {"1", "1 ", -1},
  };
  for (const CompareCase& test : cases) {
    int result = compareTexts(test.a, test.b);
    // Only the sign of the result is compared, so the test does not depend on the size of the
    // value compareTexts returns.
    int sign = (result > 0) - (result < 0);
    EXPECT_EQ(sign, test.sign) << escaped(test.a) << " vs " << escaped(test.b);
    // Swapping the arguments must flip the sign, which checks that the order is antisymmetric.
    int reverse = compareTexts(test.b, test.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -test.sign)
        << escaped(test.b) << " vs " << escaped(test.a);
  }
}

}  // namespace
}  // namespace boardlst::testing
