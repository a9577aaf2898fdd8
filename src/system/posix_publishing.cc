// Publishing a file whole on POSIX systems: a temporary file beside it, fsync, rename over it,
// fsync of the directory, and flock on the directory for one run at a time. See file_system.h.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>

#include "system/posix_file_system.h"
#include "system/posix_files.h"

namespace boardlst {
namespace {

constexpr int kMostLinks = 40;  // as the system's own limit on symbolic links in a path

std::string directoryOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string baseNameOf(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// "." + base name + "." : what every temporary file of `beside` starts with.
std::string temporaryPrefix(const std::string& beside) {
  return "." + baseNameOf(beside) + ".";
}

// A signal that ends the run must not leave a temporary file behind, nor end silently. The
// handler can only use what is ready before the signal comes: fixed buffers, filled when the
// temporary file is made.
struct PendingTemporary {
  char path[4096];
  char message[4200];
  volatile std::sig_atomic_t armed;
};
PendingTemporary pendingTemporary;

// The signals a person or the system sends to stop a run.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporaryAndExit(int signal) {
  if (pendingTemporary.armed) {
    ::unlink(pendingTemporary.path);
    ssize_t ignored =
        ::write(STDERR_FILENO, pendingTemporary.message, std::strlen(pendingTemporary.message));
    (void)ignored;
    ::_exit(1);
  }
  // No temporary file is pending: the new file is already in place, and saying the previous one
  // was kept would be wrong. The signal ends the run as it would without this handler.
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);
}

void armSignalCleanup(const std::string& temporaryName, const std::string& beside) {
  std::string message = "boardlst: stopped by a signal; the unfinished " + beside +
                        " was removed and the previous " + beside + " was kept\n";
  if (temporaryName.size() >= sizeof pendingTemporary.path ||
      message.size() >= sizeof pendingTemporary.message)
    return;
  pendingTemporary.armed = 0;
  std::memcpy(pendingTemporary.path, temporaryName.c_str(), temporaryName.size() + 1);
  std::memcpy(pendingTemporary.message, message.c_str(), message.size() + 1);
  static bool installed = false;
  if (!installed) {
    struct sigaction action = {};
    action.sa_handler = removeTemporaryAndExit;
    sigemptyset(&action.sa_mask);
    // SIGBUS too: a large answer file is read through a memory map, and one cut short by
    // another program while it is read raises it.
    for (int signal : kStopSignals)
      ::sigaction(signal, &action, nullptr);
    ::sigaction(SIGBUS, &action, nullptr);
    installed = true;
  }
  pendingTemporary.armed = 1;
}

class DirectoryLock : public FileLock {
 public:
  explicit DirectoryLock(int fd) : fd_(fd) {}
  ~DirectoryLock() override { ::close(fd_); }

 private:
  int fd_;
};

}  // namespace

void forgetTemporary(const std::string& name) {
  if (pendingTemporary.armed && name == pendingTemporary.path)
    pendingTemporary.armed = 0;
}

Status PosixFileSystem::inspect(const std::string& name, FileFacts& facts) {
  facts = FileFacts{};
  std::string target = name;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat info;
    if (::lstat(target.c_str(), &info) != 0) {
      if (errno != ENOENT)
        return fromErrno(errno);
      facts.target = target;  // nothing there yet: a link that leads nowhere is made to lead on
      return Status::success();
    }
    if (!S_ISLNK(info.st_mode)) {
      facts.exists = true;
      facts.readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
      facts.target = target;
      return Status::success();
    }
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0)
      return fromErrno(errno);
    link.resize(static_cast<std::size_t>(length));
    std::string directory = directoryOf(target);
    target = link.starts_with('/') || directory == "." ? link : directory + "/" + link;
  }
  return fromErrno(ELOOP);
}

Status PosixFileSystem::createTemporary(const std::string& beside, std::string& temporaryName,
                                        std::unique_ptr<UpdateFile>& file) {
  std::string directory = directoryOf(beside);
  std::string prefix = (directory == "." && !beside.starts_with("./") ? "" : directory + "/") +
                       temporaryPrefix(beside) + std::to_string(::getpid()) + ".";
  // A few random numbers are all a run needs: taken from the system's source straight away,
  // without seeding a generator.
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[9];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    std::string name = prefix + suffix + std::string(kTemporarySuffix);
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temporaryName = name;
      armSignalCleanup(name, baseNameOf(beside));
      file = posixUpdateFile(fd);
      return Status::success();
    }
    if (errno != EEXIST)
      return fromErrno(errno);
  }
  return fromErrno(EEXIST);
}

Status PosixFileSystem::copyPermissions(const std::string& from, const std::string& to) {
  struct stat info;
  if (::stat(from.c_str(), &info) != 0)
    return fromErrno(errno);
  // Owner and group first: changing them may clear set-id bits that chmod then restores. Only
  // a privileged process may give a file away, so a refusal here is no failure.
  if (::chown(to.c_str(), info.st_uid, info.st_gid) != 0 && errno != EPERM)
    return fromErrno(errno);
  if (::chmod(to.c_str(), info.st_mode & 07777) != 0)
    return fromErrno(errno);
  return Status::success();
}

Status PosixFileSystem::replace(const std::string& from, const std::string& to) {
  // A stop signal between the rename and forgetting the temporary file would report the old
  // file kept when the new one is in place: it waits until both are done.
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (int signal : kStopSignals)
    sigaddset(&stops, signal);
  ::sigprocmask(SIG_BLOCK, &stops, &previous);
  int renamed = ::rename(from.c_str(), to.c_str());
  int error = errno;
  if (renamed == 0)
    forgetTemporary(from);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (renamed != 0)
    return fromErrno(error);
  // The new name is in place; flushing the directory makes it survive a power cut. Some file
  // systems cannot flush a directory, and the replacement has happened either way.
  int fd = ::open(directoryOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return Status::success();
}

Status PosixFileSystem::lockDirectory(const std::string& beside, int waitMilliseconds,
                                      std::unique_ptr<FileLock>& lock) {
  int fd = ::open(directoryOf(beside).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return fromErrno(errno);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock = std::make_unique<DirectoryLock>(fd);
      return Status::success();
    }
    int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      ::close(fd);
      // A file system without locks (some network shares) cannot keep two runs apart; the run
      // goes on as it always did there.
      if (error == ENOLCK || error == EOPNOTSUPP || error == EINVAL)
        return Status::success();
      return fromErrno(error);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return fromErrno(EWOULDBLOCK);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void PosixFileSystem::removeStaleTemporaries(const std::string& beside) {
  std::string directory = directoryOf(beside);
  std::string prefix = temporaryPrefix(beside);
  DIR* entries = ::opendir(directory.c_str());
  if (entries == nullptr)
    return;
  while (const dirent* entry = ::readdir(entries)) {
    std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix))
      continue;
    // The process that made it is part of its name; one that still runs is left alone.
    std::string_view rest = name.substr(prefix.size());
    long pid = std::strtol(std::string(rest).c_str(), nullptr, 10);
    if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
      continue;
    ::unlink((directory == "." ? std::string(name) : directory + "/" + std::string(name)).c_str());
  }
  ::closedir(entries);
}

}  // namespace boardlst
