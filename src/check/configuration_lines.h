// The 23 configuration lines as the checking report explains them: what each one sets, the shape
// of text it expects, and the value the run took from it.
#pragma once

#include <string>
#include <string_view>

#include "config/settings.h"

namespace boardlst {

// What line lineNumber (1 to 23) sets, e.g. "rule colour".
std::string_view lineSets(int lineNumber);

// True when text has the shape line lineNumber expects (a colour, a number, a file name, ...).
bool fitsLine(int lineNumber, std::string_view text);

// What text looks like, for a finding: "a colour", "a number", "a file name", ...
std::string_view shapeOf(std::string_view text);

// A one- or two-digit hexadecimal display colour such as 9 or 1F.
bool isColourCode(std::string_view text);

// The value the run took from line lineNumber, in words, e.g. "@09@", "sorted by BBS Name".
std::string valueOf(int lineNumber, const Settings& settings);

}  // namespace boardlst
