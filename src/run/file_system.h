// The program's only contact with the operating system's files. Everything above this seam is
// plain logic; the POSIX implementation is in posix_file_system.h, and tests may wrap it to
// inject faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace boardlst {

struct Status {
  enum class Code { ok, notFound, failed };
  Code code = Code::ok;
  std::string reason;  // the system's words for a failure, e.g. "Permission denied"

  bool ok() const { return code == Code::ok; }
  bool notFound() const { return code == Code::notFound; }
  static Status success() { return {}; }
  static Status failure(Code code, std::string reason) { return {code, std::move(reason)}; }
};

// A file open for reading, from its first byte on.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to size bytes; got is 0 at the physical end of the file.
  virtual Status read(char* buffer, std::size_t size, std::size_t& got) = 0;
};

// A file open for reading and writing at chosen positions, as appending over a trailing Ctrl-Z
// needs.
class UpdateFile {
 public:
  virtual ~UpdateFile() = default;
  virtual Status size(std::uint64_t& bytes) = 0;
  virtual Status readAt(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) = 0;
  virtual Status writeAt(std::uint64_t offset, const char* data, std::size_t size) = 0;
  // Makes the file complete on disk; a failure here is a failed write.
  virtual Status close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual Status remove(const std::string& name) = 0;
  // Fails for an empty name, a missing file and a directory.
  virtual Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) = 0;
  // Opens for reading and writing, creating the file when it does not exist.
  virtual Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) = 0;
  // Cuts an existing file to nothing. Where a file cannot be removed (its directory is
  // read-only) this still keeps its old contents out of what is written next.
  virtual Status makeEmpty(const std::string& /*name*/) {
    return Status::failure(Status::Code::failed, "Operation not supported");
  }
  // The entries of name's directory whose names equal name's file-name part when the case of
  // the ASCII letters a-z is ignored, the exact name among them, each given as name's directory
  // part followed by the entry's name. Files copied from DOS keep their capitals, while the
  // configuration may name them in small letters: this is how such a file is still found.
  virtual Status listCaseVariants(const std::string& /*name*/,
                                  std::vector<std::string>& /*variants*/) {
    return Status::failure(Status::Code::failed, "Operation not supported");
  }
};

}  // namespace boardlst
