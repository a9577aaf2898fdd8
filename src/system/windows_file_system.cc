// Windows implementation of the file seam; see file_system.h. Files are opened by their wide
// names, so the system matches letter case and takes both "\" and "/" as it always does, and are
// read and written as bytes: nothing here translates line ends.
#include "system/windows_file_system.h"

#include <windows.h>

#include "common/windows_text.h"
#include "system/windows_files.h"

namespace boardlst {

// Sorts a Win32 error into notFound, denied or busy, and anything else into failed, with the
// system's own wording of the code. A bad name, network path or drive reads as not found, like a
// missing file.
Status fromError(DWORD error) {
  auto code = Status::Code::failed;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
      error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH || error == ERROR_INVALID_DRIVE)
    code = Status::Code::notFound;
  else if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
    code = Status::Code::denied;
  else if (error == ERROR_BUSY || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
    code = Status::Code::busy;
  return Status::failure(code, systemErrorText(error));
}

namespace {

// Must be called right after the failing call, before another system call can replace the thread's
// last error.
Status lastError() {
  return fromError(GetLastError());
}

// Owns one handle and closes it when destroyed. INVALID_HANDLE_VALUE, which is what CreateFileW
// returns on failure, marks it as holding nothing.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid())
      CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Passes ownership out and leaves nothing to close. The open functions call this only once the
  // handle is known good, so a failed open still closes through the destructor.
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

// ReadFile and WriteFile take at most 4 GiB - 1 at a time.
DWORD chunk(std::size_t size) {
  // Caps each call at 1 GiB, well inside a DWORD. A 3 GiB request becomes three calls in the loops
  // below, or a short read in WindowsInputFile::read.
  constexpr std::size_t kMost = 1u << 30;
  return static_cast<DWORD>(size < kMost ? size : kMost);
}

// Splits a 64-bit offset into the halves OVERLAPPED takes: 0x100000010 gives OffsetHigh 1 and
// Offset 0x10. On a synchronous handle the call then works at that offset instead of the file
// pointer.
OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

class WindowsInputFile : public InputFile {
 public:
  // regular_ is true only for a disk file whose size could be read at opening. A pipe or console
  // reports no size from sizeWhenOpened.
  explicit WindowsInputFile(HANDLE handle) : handle_(handle) {
    regular_ = GetFileType(handle_.get()) == FILE_TYPE_DISK && sizeNow(size_);
  }
  bool sizeWhenOpened(std::uint64_t& bytes) override {
    bytes = size_;
    return regular_;
  }
  bool sizeNow(std::uint64_t& bytes) override {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_.get(), &size))
      return false;
    bytes = static_cast<std::uint64_t>(size.QuadPart);
    return true;
  }
  // One ReadFile from the current position, at most one chunk. It may return fewer bytes than
  // asked, and success with got 0 means the end of the file.
  Status read(char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    DWORD n = 0;
    if (!ReadFile(handle_.get(), buffer, chunk(size), &n, nullptr))
      return lastError();
    got = n;
    return Status::success();
  }

 private:
  Handle handle_;
  std::uint64_t size_ = 0;  // when opened
  bool regular_ = false;
};

// A file, or a device written to as a stream: there each write goes on where the last ended, and
// nothing is put on a disk.
class WindowsUpdateFile : public UpdateFile {
 public:
  explicit WindowsUpdateFile(HANDLE handle, bool stream = false)
      : handle_(handle), stream_(stream) {}

  Status size(std::uint64_t& bytes) override {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_.get(), &size))
      return lastError();
    bytes = static_cast<std::uint64_t>(size.QuadPart);
    return Status::success();
  }

  // Loops until size bytes are in, the file ends (ERROR_HANDLE_EOF or a zero-byte read) or an
  // error occurs. A short got with success therefore means the file ended first.
  Status readAt(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    while (got < size) {
      OVERLAPPED position = at(offset + got);
      DWORD n = 0;
      if (!ReadFile(handle_.get(), buffer + got, chunk(size - got), &n, &position)) {
        if (GetLastError() == ERROR_HANDLE_EOF)
          break;
        return lastError();
      }
      if (n == 0)
        break;
      got += n;
    }
    return Status::success();
  }

  // For a stream no OVERLAPPED is passed, so each write continues where the last ended. For a
  // file, each chunk goes to offset + done, so partial writes are resumed in place.
  Status writeAt(std::uint64_t offset, const char* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      OVERLAPPED position = at(offset + done);
      DWORD n = 0;
      if (!WriteFile(handle_.get(), data + done, chunk(size - done), &n,
                     stream_ ? nullptr : &position))
        return lastError();
      done += n;
    }
    return Status::success();
  }

  Status sync() override {
    if (stream_)
      return Status::success();  // a console or a device has nothing to put on a disk
    if (!FlushFileBuffers(handle_.get()))
      return lastError();
    return Status::success();
  }

  // Releasing before closing means a second close, or the destructor, finds nothing to close.
  Status close() override {
    HANDLE handle = handle_.release();
    if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle))
      return lastError();
    return Status::success();
  }

 private:
  Handle handle_;
  bool stream_;
};

}  // namespace

// A name whose attributes cannot be read counts as not a directory.
bool isDirectory(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Reads the last error before isDirectory makes a system call that could overwrite it.
Status refusal(const std::wstring& name) {
  const DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED && isDirectory(name))
    return Status::failure(Status::Code::failed, "Is a directory");
  return fromError(error);
}

std::unique_ptr<UpdateFile> windowsUpdateFile(HANDLE handle) {
  return std::make_unique<WindowsUpdateFile>(handle);
}

Status WindowsFileSystem::remove(const std::string& name) {
  const std::wstring wide = systemName(name);
  if (!DeleteFileW(wide.c_str()))
    return refusal(wide);
  forgetTemporary(wide);
  return Status::success();
}

Status WindowsFileSystem::openForReading(const std::string& name,
                                         std::unique_ptr<InputFile>& file) {
  if (name.empty())
    return Status::failure(Status::Code::notFound, "Bad file name");
  const std::wstring wide = systemName(name);
  // FILE_FLAG_SEQUENTIAL_SCAN tells the cache the file is read front to back, as the reader does.
  Handle handle(CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!handle.valid())
    return refusal(wide);
  file = std::make_unique<WindowsInputFile>(handle.release());
  return Status::success();
}

Status WindowsFileSystem::openForUpdate(const std::string& name,
                                        std::unique_ptr<UpdateFile>& file) {
  if (name.empty())
    return Status::failure(Status::Code::notFound, "Bad file name");
  const std::wstring wide = systemName(name);
  // OPEN_ALWAYS creates a missing file and opens an existing one without emptying it.
  Handle handle(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid())
    return refusal(wide);
  file = std::make_unique<WindowsUpdateFile>(handle.release());
  return Status::success();
}

Status WindowsFileSystem::openStream(const std::string& name, std::unique_ptr<UpdateFile>& file) {
  const std::wstring wide = systemName(name);
  Handle handle(CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid())
    return refusal(wide);
  // The handle is closed by Handle's destructor when this check fails.
  if (GetFileType(handle.get()) == FILE_TYPE_DISK)  // not the device it was looked at as
    return Status::failure(Status::Code::failed, "no longer a device");
  file = std::make_unique<WindowsUpdateFile>(handle.release(), true);
  return Status::success();
}

Status WindowsFileSystem::makeEmpty(const std::string& name) {
  // TRUNCATE_EXISTING fails on a missing file. The handle closes at scope end, leaving the file at
  // zero bytes.
  Handle handle(CreateFileW(systemName(name).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                            TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid())
    return lastError();
  return Status::success();
}

Status WindowsFileSystem::listCaseVariants(const std::string& /*name*/,
                                           std::vector<std::string>& variants) {
  variants.clear();
  return Status::success();
}

}  // namespace boardlst
