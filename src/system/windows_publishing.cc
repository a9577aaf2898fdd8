// Publishing a file whole on Windows: a temporary file beside it, FlushFileBuffers, a
// write-through replacing move over it, and a named mutex of the directory for one run at a time
// (no lock file is left behind). See file_system.h.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <random>
#include <string_view>

#include "base/text.h"
#include "common/windows_text.h"
#include "system/windows_file_system.h"
#include "system/windows_files.h"

namespace boardlst {
namespace {

// Where the directory part of a name ends: after its last separator, or after a drive ("C:").
std::size_t baseStart(const std::string& name) {
  std::size_t separator = name.find_last_of("\\/");
  if (separator != std::string::npos)
    return separator + 1;
  return name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

std::string baseNameOf(const std::string& name) {
  return name.substr(baseStart(name));
}

// The directory part with its separator ("" for the current directory), ready for a name.
std::string directoryPartOf(const std::string& name) {
  return name.substr(0, baseStart(name));
}

std::string directoryOf(const std::string& name) {
  std::string part = directoryPartOf(name);
  if (part.empty())
    return ".";
  if (part.size() > 1 && (part.back() == '\\' || part.back() == '/') &&
      part[part.size() - 2] != ':')
    part.pop_back();
  return part;
}

// "." + base name + "." : what every temporary file of `beside` starts with.
std::string temporaryPrefix(const std::string& beside) {
  return "." + baseNameOf(beside) + ".";
}

// Ctrl-C, Ctrl-Break or a closed console window must not leave a temporary file behind, nor end
// the run silently. The handler runs on a thread of its own, with what was made ready before.
// The lock keeps it from deciding while the temporary file is being renamed into place: it would
// otherwise report the old file kept when the new one has just replaced it.
struct PendingTemporary {
  wchar_t path[32768];
  char message[4200];
  volatile LONG armed;
  SRWLOCK lock = SRWLOCK_INIT;
};
PendingTemporary pendingTemporary;
std::string programName = "boardlst";

BOOL WINAPI removeTemporaryAndExit(DWORD /*event*/) {
  AcquireSRWLockExclusive(&pendingTemporary.lock);
  if (pendingTemporary.armed) {
    DeleteFileW(pendingTemporary.path);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), pendingTemporary.message,
              static_cast<DWORD>(std::strlen(pendingTemporary.message)), &written, nullptr);
    ExitProcess(1);
  }
  ReleaseSRWLockExclusive(&pendingTemporary.lock);
  // Nothing is pending (the new file is in place, or none was begun): the system ends the run as
  // it would without this handler.
  return FALSE;
}

void forgetTemporaryHeld(const std::wstring& name) {
  if (pendingTemporary.armed && name == pendingTemporary.path)
    pendingTemporary.armed = 0;
}

void armInterruptCleanup(const std::wstring& temporaryName, const std::string& beside,
                         bool hadOldVersion) {
  std::string message = programName + ": stopped by the user; the unfinished " + beside +
                        " was removed and " +
                        (hadOldVersion ? "the previous " + beside + " was kept\n"
                                       : "no " + beside + " was published\n");
  if (temporaryName.size() >= std::size(pendingTemporary.path) ||
      message.size() >= sizeof pendingTemporary.message)
    return;
  AcquireSRWLockExclusive(&pendingTemporary.lock);
  std::wmemcpy(pendingTemporary.path, temporaryName.c_str(), temporaryName.size() + 1);
  std::memcpy(pendingTemporary.message, message.c_str(), message.size() + 1);
  static bool installed = false;
  if (!installed)
    installed = SetConsoleCtrlHandler(removeTemporaryAndExit, TRUE);
  pendingTemporary.armed = 1;
  ReleaseSRWLockExclusive(&pendingTemporary.lock);
}

class MutexLock : public FileLock {
 public:
  explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
  ~MutexLock() override {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }

 private:
  HANDLE mutex_;
};

// The lock's name: one per directory, however its path is spelled (case, "\" or "/", relative
// or full). Kernel object names may not hold "\", so the full path goes in as a number.
std::wstring lockName(const std::wstring& directory) {
  DWORD size = GetFullPathNameW(directory.c_str(), 0, nullptr, nullptr);
  std::wstring full(size > 0 ? size : 1, L'\0');
  size = GetFullPathNameW(directory.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(size);
  for (wchar_t& c : full)
    if (c == L'/')
      c = L'\\';
  while (full.size() > 3 && full.back() == L'\\')
    full.pop_back();
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (wchar_t c : full) {
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 1099511628211ull;
  }
  wchar_t name[64];
  std::swprintf(name, 64, L"boardlst-directory-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

// Whether the system takes the name for a device: it then makes "\\.\" + the device of it.
bool isDeviceName(const std::wstring& name) {
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0)
    return false;
  std::wstring full(size, L'\0');
  const DWORD length =
      GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  full.resize(length < size ? length : 0);
  return full.starts_with(L"\\\\.\\");
}

bool processRuns(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr)
    return GetLastError() == ERROR_ACCESS_DENIED;  // it runs, as another user
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

}  // namespace

void nameProgramInStopMessages(std::string_view name) {
  programName = name;
}

void forgetTemporary(const std::wstring& name) {
  AcquireSRWLockExclusive(&pendingTemporary.lock);
  forgetTemporaryHeld(name);
  ReleaseSRWLockExclusive(&pendingTemporary.lock);
}

Status WindowsFileSystem::inspect(const std::string& name, FileFacts& facts) {
  facts = FileFacts{};
  facts.target = name;
  const std::wstring wide = systemName(name);
  if (isDeviceName(wide)) {
    facts.exists = true;
    facts.stream = true;
    facts.oddKind = "a device";
    return Status::success();
  }
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
    Status status = fromError(GetLastError());
    return status.notFound() ? Status::success() : status;
  }
  facts.exists = true;
  facts.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    facts.oddKind = "a directory";
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return Status::success();
  // A symbolic link: the file to replace is the one it leads to.
  HANDLE file = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Status status = fromError(GetLastError());
    if (status.notFound()) {
      facts.exists = false;
      return Status::success();
    }
    return status;
  }
  wchar_t path[32768];
  DWORD length = GetFinalPathNameByHandleW(file, path, 32768, FILE_NAME_NORMALIZED);
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(file, &info)) {
    facts.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.oddKind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "a directory" : "";
  }
  CloseHandle(file);
  if (length == 0 || length >= 32768)
    return fromError(GetLastError());
  std::wstring target(path, length);
  if (target.starts_with(L"\\\\?\\UNC\\"))
    target = L"\\\\" + target.substr(8);
  else if (target.starts_with(L"\\\\?\\"))
    target = target.substr(4);
  facts.target = bytesOfName(target);
  return Status::success();
}

Status WindowsFileSystem::createTemporary(const std::string& beside, std::string& temporaryName,
                                          std::unique_ptr<UpdateFile>& file) {
  const std::string prefix = directoryPartOf(beside) + temporaryPrefix(beside) +
                             std::to_string(GetCurrentProcessId()) + ".";
  std::random_device device;
  std::mt19937 random(device());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[9];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    const std::string name = prefix + suffix + std::string(kTemporarySuffix);
    const std::wstring wide = systemName(name);
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      temporaryName = name;
      armInterruptCleanup(
          wide, shownName(baseNameOf(beside)),
          GetFileAttributesW(systemName(beside).c_str()) != INVALID_FILE_ATTRIBUTES);
      file = windowsUpdateFile(handle);
      return Status::success();
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
      return fromError(error);
  }
  return fromError(ERROR_FILE_EXISTS);
}

Status WindowsFileSystem::copyPermissions(const std::string& from, const std::string& to) {
  const std::wstring source = systemName(from);
  const std::wstring copy = systemName(to);
  const DWORD attributes = GetFileAttributesW(source.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return fromError(GetLastError());
  // A read-only list is never replaced, so that attribute is not among these.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (!SetFileAttributesW(copy.c_str(),
                          (attributes & kKept) == 0 ? FILE_ATTRIBUTE_NORMAL : attributes & kKept))
    return fromError(GetLastError());
  return Status::success();
}

// Tries of the replacing move, 100 ms apart, while the old file is held open.
constexpr int kReplaceAttempts = 50;

Status WindowsFileSystem::replace(const std::string& from, const std::string& to) {
  const std::wstring source = systemName(from);
  const std::wstring target = systemName(to);
  // The host board may have the old list open for a caller for a moment; such a file cannot be
  // replaced until it is closed, so the move is tried again for a few seconds. Windows says so
  // with a sharing or lock violation, or (for a file open without delete sharing) with "access
  // denied", which a directory in the way also gives: that one is no reason to wait.
  for (int attempt = 0;; ++attempt) {
    // A Ctrl-C waits while the move happens and the temporary file is forgotten, not longer.
    AcquireSRWLockExclusive(&pendingTemporary.lock);
    const bool moved = MoveFileExW(source.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    const DWORD error = GetLastError();
    if (moved)
      forgetTemporaryHeld(source);
    ReleaseSRWLockExclusive(&pendingTemporary.lock);
    if (moved)
      return Status::success();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                      (error == ERROR_ACCESS_DENIED && !isDirectory(target));
    if (!held) {
      SetLastError(error);
      return refusal(target);
    }
    if (attempt == kReplaceAttempts)
      return Status::failure(Status::Code::busy,
                             "it stayed open in another program (the host board?) for " +
                                 std::to_string(kReplaceAttempts / 10) + " seconds (" +
                                 systemErrorText(error) + ")");
    Sleep(100);
  }
}

Status WindowsFileSystem::lockDirectory(const std::string& beside, int waitMilliseconds,
                                        std::unique_ptr<FileLock>& lock) {
  const std::wstring name = lockName(systemName(directoryOf(beside)));
  // Global: a nightly job that runs as a service and an operator at the console share it.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, (L"Global\\" + name).c_str());
  if (mutex == nullptr)
    mutex = CreateMutexW(nullptr, FALSE, (L"Local\\" + name).c_str());
  if (mutex == nullptr)
    return fromError(GetLastError());
  switch (WaitForSingleObject(mutex, static_cast<DWORD>(waitMilliseconds))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // a run that was killed held it: the lock is free now
      lock = std::make_unique<MutexLock>(mutex);
      return Status::success();
    case WAIT_TIMEOUT: CloseHandle(mutex); return fromError(ERROR_BUSY);
    default: {
      const DWORD error = GetLastError();
      CloseHandle(mutex);
      return fromError(error);
    }
  }
}

void WindowsFileSystem::removeStaleTemporaries(const std::string& beside) {
  const std::string directory = directoryPartOf(beside);
  const std::string prefix = temporaryPrefix(beside);
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(
      systemName(directory + prefix + "*" + std::string(kTemporarySuffix)).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE)
    return;
  do {
    const std::string name = bytesOfName(entry.cFileName);
    if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix))
      continue;
    // The process that made it is part of its name; one that still runs is left alone.
    const unsigned long pid = std::strtoul(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && processRuns(static_cast<DWORD>(pid)))
      continue;
    DeleteFileW(systemName(directory + name).c_str());
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

}  // namespace boardlst
