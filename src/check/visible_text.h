// Texts as the checking report shows them: what the file holds, every byte visible.
#pragma once

#include <string>
#include <string_view>

namespace boardlst {

// Printable ASCII stays; a backslash becomes \\ and every other byte \xNN (a CR \x0d, a lone LF
// \x0a, a cp437 box line \xcd), so a stray control byte or a trailing blank cannot hide.
std::string visible(std::string_view text);

// visible(text) between double quotes, a double quote in it as \"; the quotes show where blanks
// start and end.
std::string quoted(std::string_view text);

}  // namespace boardlst
