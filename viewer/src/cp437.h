// Code page 437, the PC's character set, in which list files are written, and its Unicode form.
#pragma once

#include <string>
#include <string_view>

namespace boardlst_view {

// The Unicode character the PC shows for a byte (196 is U+2500, 205 is U+2550).
char32_t cp437CodePoint(unsigned char byte);

// Appends the UTF-8 bytes of a code point of the Basic Multilingual Plane.
void appendUtf8(std::string& out, char32_t codePoint);

// Appends the UTF-8 form of code page 437 bytes.
void appendCp437AsUtf8(std::string& out, std::string_view bytes);

}  // namespace boardlst_view
