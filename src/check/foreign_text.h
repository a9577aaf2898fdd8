// UTF-8 where the list holds code page 437: a board name typed on a UTF-8 terminal, a
// configuration saved by a UTF-8 editor. Callers see each byte as a code page 437 character.
#pragma once

#include <string>
#include <string_view>

namespace boardlst {

// True when text holds a UTF-8 sequence of two or more bytes (a lone code page 437 byte such as
// a box line is not one).
bool holdsUtf8(std::string_view text);

// How a caller's terminal shows text: each byte as its code page 437 character, here in UTF-8
// for the operator's terminal, between double quotes.
std::string asCallersSeeIt(std::string_view text);

}  // namespace boardlst
