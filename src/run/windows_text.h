// What the Windows layer needs to turn the program's byte names into the system's wide names and
// the system's error codes into words.
#pragma once

#include <string>

namespace boardlst {

// A file name as the operator's system spells it: names that are valid UTF-8 are taken as UTF-8,
// any other bytes in the OEM code page, the one DOS programs wrote the configuration in.
std::wstring systemName(const std::string& name);

// The system's words for an error code, without the closing full stop and line end,
// e.g. "Access is denied".
std::string systemErrorText(unsigned long error);

}  // namespace boardlst
