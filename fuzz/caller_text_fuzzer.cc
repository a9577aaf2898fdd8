// Cleaning a caller's answer: whatever the bytes, what is left holds no ESC, no control a
// terminal acts on and no host-board code; cleaning it again takes nothing out; the quick test
// never passes over an answer the cleaning changes; and what is left is never longer.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "intake/caller_text.h"

namespace {

bool isCodeCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ':';
}

// A host-board code anywhere in text, found the plain way.
bool holdsHostCode(std::string_view text) {
  for (std::size_t open = 0; open < text.size(); ++open) {
    if (text[open] != '@')
      continue;
    std::size_t length = 0;
    while (open + 1 + length < text.size() &&
           isCodeCharacter(static_cast<unsigned char>(text[open + 1 + length])))
      ++length;
    if (length >= 2 && length <= 12 && open + 1 + length < text.size() &&
        text[open + 1 + length] == '@')
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view answer(reinterpret_cast<const char*>(data), size);
  boardlst::NeutralisedText cleaned = boardlst::neutralised(answer);
  FUZZ_CHECK(cleaned.text.size() <= answer.size());
  for (char c : cleaned.text) {
    auto code = static_cast<unsigned char>(c);
    FUZZ_CHECK(code != 0x1b && code != 0x7f && !(code >= 0x07 && code <= 0x0f) && code != 0x18 &&
               code != 0x1a);
  }
  FUZZ_CHECK(!holdsHostCode(cleaned.text));
  FUZZ_CHECK(boardlst::neutralised(cleaned.text).removed.empty());
  FUZZ_CHECK(cleaned.removed.empty() == (cleaned.text == answer));
  if (!boardlst::mayHoldCallerCodes(answer))
    FUZZ_CHECK(cleaned.removed.empty());
  return 0;
}
