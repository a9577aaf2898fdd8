// Code page 437 bytes shown as Unicode characters.
#include "common/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace boardlst {
namespace {

// Each case pairs a byte with the code point cp437CodePoint must return; the text in what is
// printed on a mismatch, so a failure names the byte's role and not just its number.
TEST(Cp437Test, KnownCharacters) {
  const struct {
    unsigned char byte;
    char32_t codePoint;
    const char* what;
  } cases[] = {
      {0, 0x20, "byte 0 is an empty cell"},
      {1, 0x263A, "smiley"},
      {9, 0x25CB, "the tab byte is a circle on the PC screen"},
      {27, 0x2190, "the escape byte is an arrow, never an escape"},
      {'A', 'A', "ASCII"},
      {127, 0x2302, "house"},
      {128, 0xC7, "C cedilla"},
      {130, 0xE9, "e acute"},
      {176, 0x2591, "light shade"},
      {196, 0x2500, "single line"},
      {205, 0x2550, "double line"},
      {219, 0x2588, "full block"},
      {225, 0xDF, "sharp s"},
      {255, 0xA0, "no-break space"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437CodePoint(c.byte), c.codePoint) << c.what;
  }
}

// Byte 0 is left out because, as the first case shows, it is drawn as the blank 0x20, which
// another byte may also give; the other 255 bytes must each give a distinct code point.
TEST(Cp437Test, EveryByteButZeroHasItsOwnVisibleCharacter) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t codePoint = cp437CodePoint(static_cast<unsigned char>(byte));
    // This rejects C0 controls below 0x20, DEL at 0x7F and the C1 range 0x80 to 0x9F, any of which
    // a terminal would act on instead of drawing.
    EXPECT_TRUE(codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0))
        << "byte " << byte << " would reach the terminal as a control character";
    seen.insert(codePoint);
  }
  EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437Test, Utf8OfOneTwoAndThreeBytes) {
  std::string out;
  // By the table above, 0x82 (130) gives 0xE9 and 0xCD (205) gives 0x2550, which UTF-8 writes in
  // two and three bytes; with the one-byte 'A' that makes six bytes.
  appendCp437AsUtf8(out, std::string("A\x82\xCD", 3));
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x90");
}

TEST(Cp437Test, TextDataKeepsControlCharacters) {
  std::string out;
  // The text variant passes bytes below 0x20 through unchanged, NUL, LF and CR included, but still
  // maps 0x7F and high bytes: five bytes stay, 0x7F grows to three and 0x82 to two, so seven bytes
  // become ten.
  appendCp437TextAsUtf8(out, std::string("\x00\x01\n\r\x1F\x7F\x82", 7));
  EXPECT_EQ(out, std::string("\x00\x01\n\r\x1F\xE2\x8C\x82\xC3\xA9", 10));
}

}  // namespace
}  // namespace boardlst
