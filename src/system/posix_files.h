// What the two halves of the POSIX file system share: reading and writing files
// (posix_file_system.cc) and publishing them whole (posix_publishing.cc).
#pragma once

#include <memory>
#include <string>

#include "base/file_system.h"

namespace boardlst {

// The system's words for errno; a missing file or directory is notFound.
Status fromErrno(int error);
// "a FIFO", "a directory", ... for a file mode that is not a regular file's.
std::string kindOfFile(unsigned mode);
// The refusal to read or replace a file of that mode.
Status notRegular(unsigned mode);
// An open file descriptor as an UpdateFile, which closes it.
std::unique_ptr<UpdateFile> posixUpdateFile(int fd);
// The temporary file of that name is gone (removed or renamed): a signal must not remove it.
void forgetTemporary(const std::string& name);

}  // namespace boardlst
