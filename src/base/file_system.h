// The program's only contact with the operating system's files. Everything above this seam is
// plain logic; the POSIX implementation is in posix_file_system.h, and tests may wrap it to
// inject faults. Besides reading and writing it offers what publishing a file whole takes: a
// temporary file beside it, a flush to the disk, an atomic replacement and a directory lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace boardlst {

// A file open for reading, from its first byte on.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to size bytes; got is 0 at the physical end of the file.
  virtual Status read(char* buffer, std::size_t size, std::size_t& got) = 0;
  // Like read(), but shows the next bytes where the system keeps them instead of copying them
  // (a memory map of a large file): up to size bytes, valid until the next call on the file.
  // Gives no bytes where it cannot (a small file, a pipe, the bytes past the size the file had
  // when it was opened); read() then goes on from the same place.
  virtual Status view(std::size_t /*size*/, std::string_view& bytes) {
    bytes = {};
    return Status::success();
  }
  // The size of a regular file when it was opened, and now: the host board may append to an
  // answer file while it is read. False where it is not known (a pipe, a device).
  virtual bool sizeWhenOpened(std::uint64_t& /*bytes*/) { return false; }
  virtual bool sizeNow(std::uint64_t& /*bytes*/) { return false; }
};

// A file open for reading and writing at chosen positions, as appending over a trailing Ctrl-Z
// needs.
class UpdateFile {
 public:
  virtual ~UpdateFile() = default;
  virtual Status size(std::uint64_t& bytes) = 0;
  virtual Status readAt(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) = 0;
  virtual Status writeAt(std::uint64_t offset, const char* data, std::size_t size) = 0;
  // Puts what was written on the disk itself, so a power cut after a replacement cannot leave
  // the new name on a file whose bytes were never stored.
  virtual Status sync() { return Status::success(); }
  // Makes the file complete on disk; a failure here is a failed write.
  virtual Status close() = 0;
};

// What a replacement needs to know of the file it replaces.
struct FileFacts {
  bool exists = false;
  // No write permission bit in its mode: the operator protected it (root is not exempt).
  bool readOnly = false;
  // The file to replace: where a symbolic link leads, else the name itself.
  std::string target;
  // What the existing target is when it is not a regular file ("a FIFO", "a directory", ...):
  // such a file is never replaced. Empty for a regular file or none.
  std::string oddKind;
  // The target is a character device or the program's own standard output: something written
  // to as a stream, never replaced.
  bool stream = false;
  bool standardOutput = false;
  // Why the system will not replace the file at all, whatever it is (a directory others may
  // change files in, a symbolic link planted by another user). Empty when it may.
  std::string refusal;
};

// A lock held until it is destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// How the system takes the file names that the configuration gives. A POSIX system takes a name as
// its bytes; Windows also reads a DOS path (a drive letter, backslashes) and drops blanks at the
// end of a name. The checking report warns only about what the system itself will not read.
struct NameRules {
  bool dosPaths = false;
  bool dropsTrailingBlanks = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual Status remove(const std::string& name) = 0;
  // Fails for an empty name, a missing file, and anything but a regular file (a directory, a
  // FIFO, a device), which is refused before it is read from. Never waits.
  virtual Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) = 0;
  // Opens for reading and writing, creating the file when it does not exist.
  virtual Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) = 0;
  // Opens an existing device for writing, as a stream: writeAt() ignores its offset and goes on
  // where the last write ended. Nothing is created, emptied or replaced.
  virtual Status openStream(const std::string& /*name*/, std::unique_ptr<UpdateFile>& /*file*/) {
    return unsupported();
  }
  // Cuts an existing file to nothing. Where a file cannot be removed (its directory is
  // read-only) this still keeps its old contents out of what is written next.
  virtual Status makeEmpty(const std::string& /*name*/) { return unsupported(); }

  // Publishing a file whole. None of these is needed to read or write a file; a file system
  // that cannot do them says so, and a list is then not published.
  virtual Status inspect(const std::string& /*name*/, FileFacts& /*facts*/) {
    return unsupported();
  }
  // Creates a new, empty file in the directory of `beside`, exclusively and without following
  // a symbolic link, under a name that no
  // other run and no DOS 8.3 name can have ("." + base name + "." + process + "." + random +
  // kTemporarySuffix).
  virtual Status createTemporary(const std::string& /*beside*/, std::string& /*temporaryName*/,
                                 std::unique_ptr<UpdateFile>& /*file*/) {
    return unsupported();
  }
  // Gives `to` the permission bits of `from`, and its owner and group where the process may.
  virtual Status copyPermissions(const std::string& /*from*/, const std::string& /*to*/) {
    return unsupported();
  }
  // Puts `from` in the place of `to` in one step, and makes the change itself durable.
  virtual Status replace(const std::string& /*from*/, const std::string& /*to*/) {
    return unsupported();
  }
  // Locks the directory of `beside` against other runs, waiting up to waitMilliseconds for a
  // run that holds it (busy when it still does). Where the lock needs a file (kLockFileName),
  // only the run's own user can open it, so no other user can hold the lock. A file system
  // without locks gives success and no lock.
  virtual Status lockDirectory(const std::string& /*beside*/, int /*waitMilliseconds*/,
                               std::unique_ptr<FileLock>& /*lock*/) {
    return Status::success();
  }
  // Removes the temporary files of `beside` that runs which no longer exist left behind.
  virtual void removeStaleTemporaries(const std::string& /*beside*/) {}

  // The entries of name's directory whose names equal name's file-name part when the case of
  // the ASCII letters a-z is ignored, the exact name among them, each given as name's directory
  // part followed by the entry's name. Files copied from DOS keep their capitals, while the
  // configuration may name them in small letters: this is how such a file is still found.
  virtual Status listCaseVariants(const std::string& /*name*/,
                                  std::vector<std::string>& /*variants*/) {
    return unsupported();
  }

  // The names of the entries of a directory, given as a name's directory part ("" for the
  // current directory, else ending in a separator), without "." and "..".
  virtual Status listDirectory(const std::string& /*directoryPart*/,
                               std::vector<std::string>& /*names*/) {
    return unsupported();
  }

  virtual NameRules nameRules() const { return {}; }

 protected:
  static Status unsupported() {
    return Status::failure(Status::Code::failed, std::string(kUnsupported));
  }

 public:
  static bool isUnsupported(const Status& status) {
    return status.code == Status::Code::failed && status.reason == kUnsupported;
  }

 private:
  static constexpr std::string_view kUnsupported = "Operation not supported";
};

inline constexpr std::string_view kTemporarySuffix = ".tmp";
// The file beside the list that runs lock to keep out of each other's way. Never published, and
// a name the host board does not read.
inline constexpr std::string_view kLockFileName = ".boardlst.lock";

}  // namespace boardlst
