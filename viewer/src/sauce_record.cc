// Reading the SAUCE record at the end of an art file.
#include "sauce_record.h"

#include <string_view>

namespace boardlst_view {
namespace {

// The record is the last 128 bytes: "SAUCE00", then fixed fields. A comment block of 64-byte
// lines after "COMNT" may stand before it, and a Ctrl-Z ends the art before both.
constexpr size_t kRecordSize = 128;
constexpr std::string_view kRecordId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";
constexpr size_t kCommentLine = 64;
constexpr size_t kDataTypeAt = 94;
constexpr size_t kCommentsAt = 104;
constexpr size_t kFlagsAt = 105;
constexpr unsigned char kCharacterData = 1;
constexpr unsigned char kNonBlinkFlag = 1;  // "iCE colours"
constexpr char kCtrlZ = 26;

}  // namespace

SauceRecord takeSauceRecord(std::string& bytes) {
  SauceRecord record;
  if (bytes.size() < kRecordSize)
    return record;
  size_t start = bytes.size() - kRecordSize;
  const std::string_view sauce = std::string_view(bytes).substr(start);
  if (!sauce.starts_with(kRecordId))
    return record;
  record.found = true;
  const auto dataType = static_cast<unsigned char>(sauce[kDataTypeAt]);
  const auto flags = static_cast<unsigned char>(sauce[kFlagsAt]);
  record.iceColours = dataType == kCharacterData && (flags & kNonBlinkFlag) != 0;
  const size_t comments = static_cast<unsigned char>(sauce[kCommentsAt]);
  const size_t commentSize = kCommentId.size() + comments * kCommentLine;
  if (comments > 0 && start >= commentSize &&
      std::string_view(bytes).substr(start - commentSize).starts_with(kCommentId))
    start -= commentSize;
  if (start > 0 && bytes[start - 1] == kCtrlZ)
    --start;
  bytes.resize(start);
  return record;
}

}  // namespace boardlst_view
