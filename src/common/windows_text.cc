// Names and error texts on Windows; see windows_text.h.
#include "common/windows_text.h"

#include <windows.h>

namespace boardlst {

std::wstring systemName(const std::string& name) {
  if (name.empty())
    return {};
  const int size = static_cast<int>(name.size());
  UINT codePage = CP_UTF8;
  // MB_ERR_INVALID_CHARS makes the call return 0 on bytes that are not valid UTF-8, which is how a
  // UTF-8 name is told from an OEM one.
  int wide = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
  if (wide <= 0) {
    codePage = CP_OEMCP;
    // No error flag on this retry: the bytes are converted as the OEM code page maps them instead
    // of failing again.
    wide = MultiByteToWideChar(codePage, 0, name.data(), size, nullptr, 0);
  }
  std::wstring result(static_cast<std::size_t>(wide), L'\0');
  // The length is passed explicitly, so no terminating null is counted or written into result.
  MultiByteToWideChar(codePage, 0, name.data(), size, result.data(), wide);
  return result;
}

std::string bytesOfName(const std::wstring& name) {
  if (name.empty())
    return {};
  const int size = static_cast<int>(name.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, name.data(), size, nullptr, 0, nullptr, nullptr);
  // A failed measurement (0) gives an empty string rather than a negative size.
  std::string result(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name.data(), size, result.data(), bytes, nullptr, nullptr);
  return result;
}

std::string systemErrorText(unsigned long error) {
  char* text = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer
  // through &text, hence the cast and the LocalFree below.
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&text),
      0, nullptr);
  std::string words = length > 0 ? std::string(text, length) : std::string();
  if (text != nullptr)
    LocalFree(text);
  // System messages end with a full stop and CR LF, e.g. "Access is denied.\r\n", which is trimmed
  // to "Access is denied".
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' ||
                            words.back() == '.'))
    words.pop_back();
  if (words.empty())
    words = "Windows error " + std::to_string(error);
  return words;
}

}  // namespace boardlst
