// What the two halves of the Windows file system share: reading and writing files
// (windows_file_system.cc) and publishing them whole (windows_publishing.cc).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "base/file_system.h"

namespace boardlst {

// The system's words for an error code; a missing file or directory is notFound.
Status fromError(DWORD error);
bool isDirectory(const std::wstring& name);
// The failure of the last call on the file `name`. Windows refuses a directory in place of a file
// as "access denied", which would send the operator looking at permissions; the words say what is
// in the way instead.
Status refusal(const std::wstring& name);
// An open handle as an UpdateFile, which closes it.
std::unique_ptr<UpdateFile> windowsUpdateFile(HANDLE handle);
// The temporary file of that name is gone (removed or renamed): Ctrl-C must not remove it.
void forgetTemporary(const std::wstring& name);

// Others may read, write and remove a file while it is open here, as on POSIX systems: the host
// board may look at the list while it is written.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace boardlst
