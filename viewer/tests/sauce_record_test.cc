// The SAUCE record at the end of an art file: taken off whole, its iCE flag read.
#include "sauce_record.h"

#include <gtest/gtest.h>

#include <string>

namespace boardlst_view {
namespace {

// A SAUCE record: data type 1 (character), the given flags and number of comment lines.
std::string record(unsigned char dataType, unsigned char flags, unsigned char comments = 0) {
  std::string sauce = "SAUCE00" + std::string(121, ' ');
  sauce[94] = static_cast<char>(dataType);
  sauce[104] = static_cast<char>(comments);
  sauce[105] = static_cast<char>(flags);
  return sauce;
}

TEST(SauceRecordTest, Table) {
  const std::string comment = "COMNT" + std::string(64, 'c');
  const struct {
    const char* what;
    std::string bytes;
    std::string left;
    bool found;
    bool ice;
  } cases[] = {
      {"no record", "art\r\n", "art\r\n", false, false},
      {"a record asking for iCE colours", "art\x1a" + record(1, 1), "art", true, true},
      {"a record with blinking", "art\x1a" + record(1, 0), "art", true, false},
      {"its comment block goes too", "art\x1a" + comment + record(1, 1, 1), "art", true, true},
      {"a comment count without the block", "art\x1a" + record(1, 0, 2), "art", true, false},
      {"without a Ctrl-Z before it", "art" + record(1, 1), "art", true, true},
      {"the flag of another data type is no iCE", "art\x1a" + record(5, 1), "art", true, false},
      {"a file shorter than a record", "SAUCE00", "SAUCE00", false, false},
  };
  for (const auto& c : cases) {
    std::string bytes = c.bytes;
    const SauceRecord sauce = takeSauceRecord(bytes);
    EXPECT_EQ(bytes, c.left) << c.what;
    EXPECT_EQ(sauce.found, c.found) << c.what;
    EXPECT_EQ(sauce.iceColours, c.ice) << c.what;
  }
}

}  // namespace
}  // namespace boardlst_view
