// POSIX implementation of the file seam; see file_system.h.
#include "system/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/dos_names.h"
#include "system/posix_files.h"

namespace boardlst {

Status fromErrno(int error) {
  auto code = Status::Code::failed;
  if (error == ENOENT || error == ENOTDIR)
    code = Status::Code::notFound;
  else if (error == EACCES || error == EPERM)
    code = Status::Code::denied;
  else if (error == EWOULDBLOCK)
    code = Status::Code::busy;
  return Status::failure(code, std::strerror(error));
}

std::string kindOfFile(unsigned mode) {
  if (S_ISDIR(mode))
    return "a directory";
  if (S_ISFIFO(mode))
    return "a FIFO";
  if (S_ISCHR(mode))
    return "a character device";
  if (S_ISBLK(mode))
    return "a block device";
  if (S_ISSOCK(mode))
    return "a socket";
  if (S_ISLNK(mode))
    return "a symbolic link";
  return "not a regular file";
}

Status notRegular(unsigned mode) {
  std::string kind = kindOfFile(mode);
  return Status::failure(Status::Code::failed,
                         kind.starts_with("not") ? kind : "not a regular file but " + kind);
}

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Large files are shown one window at a time through a memory map, so their bytes are read where
// the page cache holds them instead of being copied; only one window is mapped at a time, so the
// run's memory does not grow with the file. Small files are read: a map costs more than a copy.
class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~PosixInputFile() override { unmap(); }

  bool sizeWhenOpened(std::uint64_t& bytes) override {
    bytes = size_;
    return true;  // only regular files are opened
  }
  bool sizeNow(std::uint64_t& bytes) override {
    struct stat info;
    if (::fstat(fd_.get(), &info) != 0)
      return false;
    bytes = static_cast<std::uint64_t>(info.st_size);
    return true;
  }

  Status read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    for (;;) {
      ssize_t n = ::read(fd_.get(), buffer, size);
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        offset_ += got;
        return Status::success();
      }
      if (errno != EINTR)
        return fromErrno(errno);
    }
  }

  Status view(std::size_t size, std::string_view& bytes) override {
    unmap();
    bytes = {};
    static const auto kPage = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // Only a file of at least one window is mapped, from a page boundary, up to the size it had
    // when it was opened (bytes added since are read).
    if (size_ < size || offset_ >= size_ || offset_ % kPage != 0)
      return Status::success();
    auto length = static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - offset_));
    // MAP_POPULATE maps the window's pages in one step instead of one fault at a time.
    void* at = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_.get(),
                      static_cast<off_t>(offset_));
    if (at == MAP_FAILED)
      return Status::success();  // read() can still do it
    // read() goes on after the window.
    if (::lseek(fd_.get(), static_cast<off_t>(offset_ + length), SEEK_SET) < 0) {
      ::munmap(at, length);
      return Status::success();
    }
    mapped_ = at;
    mappedLength_ = length;
    offset_ += length;
    bytes = {static_cast<const char*>(at), length};
    return Status::success();
  }

 private:
  void unmap() {
    if (mapped_ != nullptr)
      ::munmap(mapped_, mappedLength_);
    mapped_ = nullptr;
  }

  FileDescriptor fd_;
  std::uint64_t size_;        // when opened
  std::uint64_t offset_ = 0;  // where the next read() or view() starts
  void* mapped_ = nullptr;
  std::size_t mappedLength_ = 0;
};

class PosixUpdateFile : public UpdateFile {
 public:
  explicit PosixUpdateFile(int fd, bool stream = false) : fd_(fd), stream_(stream) {}

  Status size(std::uint64_t& bytes) override {
    struct stat info;
    if (::fstat(fd_.get(), &info) != 0)
      return fromErrno(errno);
    bytes = static_cast<std::uint64_t>(info.st_size);
    return Status::success();
  }

  Status readAt(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    while (got < size) {
      ssize_t n = ::pread(fd_.get(), buffer + got, size - got, static_cast<off_t>(offset + got));
      if (n == 0)
        break;
      if (n < 0) {
        if (errno == EINTR)
          continue;
        return fromErrno(errno);
      }
      got += static_cast<std::size_t>(n);
    }
    return Status::success();
  }

  Status writeAt(std::uint64_t offset, const char* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      ssize_t n = stream_ ? ::write(fd_.get(), data + done, size - done)
                          : ::pwrite(fd_.get(), data + done, size - done,
                                     static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR)
          continue;
        return fromErrno(errno);
      }
      done += static_cast<std::size_t>(n);
    }
    return Status::success();
  }

  Status sync() override {
    if (stream_)
      return Status::success();  // a device or pipe has nothing to put on a disk
    if (::fsync(fd_.get()) != 0)
      return fromErrno(errno);
    return Status::success();
  }

  Status close() override {
    int fd = fd_.release();
    if (fd >= 0 && ::close(fd) != 0)
      return fromErrno(errno);
    return Status::success();
  }

 private:
  FileDescriptor fd_;
  bool stream_;
};

class Directory {
 public:
  explicit Directory(const std::string& name) : dir_(::opendir(name.c_str())) {}
  ~Directory() {
    if (dir_ != nullptr)
      ::closedir(dir_);
  }
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;
  DIR* get() const { return dir_; }

 private:
  DIR* dir_;
};

// The entries of a directory but "." and "..": what listDirectory gives, and what
// listCaseVariants picks from (without calling it, which a test's file system may count).
Status namesInDirectory(const std::string& directoryPart, std::vector<std::string>& names) {
  names.clear();
  Directory directory(directoryPart.empty() ? "." : directoryPart);
  if (directory.get() == nullptr)
    return fromErrno(errno);
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      if (errno != 0)
        return fromErrno(errno);
      return Status::success();
    }
    std::string_view name = entry->d_name;
    if (name != "." && name != "..")
      names.emplace_back(name);
  }
}

}  // namespace

std::unique_ptr<UpdateFile> posixUpdateFile(int fd) {
  return std::make_unique<PosixUpdateFile>(fd);
}

Status PosixFileSystem::listCaseVariants(const std::string& name,
                                         std::vector<std::string>& variants) {
  variants.clear();
  std::size_t slash = name.rfind('/');
  std::string directoryPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string fileName = name.substr(directoryPart.size());
  if (fileName.empty())
    return Status::failure(Status::Code::notFound, "Bad file name");
  std::vector<std::string> names;
  Status listed = namesInDirectory(directoryPart, names);
  if (!listed.ok())
    return listed;
  for (const std::string& entry : names) {
    if (sameIgnoringAsciiCase(entry, fileName))
      variants.push_back(directoryPart + entry);
  }
  return Status::success();
}

PosixFileSystem::~PosixFileSystem() {
  for (const auto& [name, fd] : temporaries_)
    ::close(fd);
}

int PosixFileSystem::heldTemporary(const std::string& name) const {
  auto found = temporaries_.find(name);
  return found == temporaries_.end() ? -1 : found->second;
}

void PosixFileSystem::releaseTemporary(const std::string& name) {
  auto found = temporaries_.find(name);
  if (found == temporaries_.end())
    return;
  ::close(found->second);
  temporaries_.erase(found);
}

Status PosixFileSystem::listDirectory(const std::string& directoryPart,
                                      std::vector<std::string>& names) {
  return namesInDirectory(directoryPart, names);
}

Status PosixFileSystem::remove(const std::string& name) {
  releaseTemporary(name);
  if (::unlink(name.c_str()) != 0)
    return fromErrno(errno);
  forgetTemporary(name);
  return Status::success();
}

Status PosixFileSystem::openForReading(const std::string& name, std::unique_ptr<InputFile>& file) {
  if (name.empty())
    return Status::failure(Status::Code::notFound, "Bad file name");
  // Without O_NONBLOCK a FIFO would hold the run at its opening until a writer came; what the
  // file is, is known only once it is open, and anything but a regular file is refused unread.
  FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0)
    return fromErrno(errno);
  struct stat info;
  if (::fstat(fd.get(), &info) != 0)
    return fromErrno(errno);
  if (!S_ISREG(info.st_mode))
    return notRegular(info.st_mode);
  int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    return fromErrno(errno);
  file = std::make_unique<PosixInputFile>(fd.release(), static_cast<std::uint64_t>(info.st_size));
  return Status::success();
}

Status PosixFileSystem::openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) {
  if (name.empty())
    return Status::failure(Status::Code::notFound, "Bad file name");
  if (int held = heldTemporary(name); held >= 0) {
    FileDescriptor fd(::fcntl(held, F_DUPFD_CLOEXEC, 0));
    if (fd.get() < 0)
      return fromErrno(errno);
    file = std::make_unique<PosixUpdateFile>(fd.release());
    return Status::success();
  }
  FileDescriptor fd(::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
  if (fd.get() < 0)
    return fromErrno(errno);
  struct stat info;
  if (::fstat(fd.get(), &info) != 0)
    return fromErrno(errno);
  if (!S_ISREG(info.st_mode))
    return notRegular(info.st_mode);
  file = std::make_unique<PosixUpdateFile>(fd.release());
  return Status::success();
}

Status PosixFileSystem::openStream(const std::string& name, std::unique_ptr<UpdateFile>& file) {
  FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0)
    return fromErrno(errno);
  struct stat info;
  if (::fstat(fd.get(), &info) != 0)
    return fromErrno(errno);
  if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))  // swapped since it was looked at
    return Status::failure(Status::Code::failed, "no longer a device");
  file = std::make_unique<PosixUpdateFile>(fd.release(), true);
  return Status::success();
}

Status PosixFileSystem::makeEmpty(const std::string& name) {
  FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.get() < 0)
    return fromErrno(errno);
  return Status::success();
}

}  // namespace boardlst
