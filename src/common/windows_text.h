// What the Windows layer needs to turn the program's byte names into the system's wide names and
// the system's error codes into words.
#pragma once

#include <string>

namespace boardlst {

// A file name as the operator's system spells it: names that are valid UTF-8 are taken as UTF-8,
// any other bytes in the OEM code page, the one DOS programs wrote the configuration in.
std::wstring systemName(const std::string& name);

// A name the system gave (a directory entry, a link's target) as the program's bytes: UTF-8,
// which systemName takes back unchanged.
std::string bytesOfName(const std::wstring& name);

// The system's words for an error code, without the closing full stop and line end,
// e.g. "Access is denied".
std::string systemErrorText(unsigned long error);

}  // namespace boardlst
