// Code page 437, the PC's character set, in which list files are written, and its Unicode form.
// Shared by the list viewer, which shows lists as callers see them, and the export, which hands
// the boards' texts to web pages and directories.
#pragma once

#include <string>
#include <string_view>

namespace boardlst {

// The Unicode character the PC shows for a byte (196 is U+2500, 205 is U+2550).
char32_t cp437CodePoint(unsigned char byte);

// Appends the UTF-8 bytes of a code point of the Basic Multilingual Plane.
void appendUtf8(std::string& out, char32_t codePoint);

// Appends the UTF-8 form of code page 437 bytes as the PC screen shows them: bytes 1-31 as its
// pictures (smiley, arrows, ...), byte 0 as a blank.
void appendCp437AsUtf8(std::string& out, std::string_view bytes);

// Appends the UTF-8 form of code page 437 bytes taken as text data: bytes 0-31 stay the control
// characters they are (a line feed in a board's name is a line feed, for whoever reads the data
// to deal with), every other byte is its screen character.
void appendCp437TextAsUtf8(std::string& out, std::string_view bytes);

}  // namespace boardlst
