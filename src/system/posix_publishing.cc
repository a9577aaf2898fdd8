// Publishing a file whole on POSIX systems: a temporary file beside it, fsync, rename over it,
// fsync of the directory, and flock on a lock file beside it for one run at a time. See
// file_system.h.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>

#include "base/text.h"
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
  char outcome[4200];  // what became of the list, after the cause
  volatile std::sig_atomic_t armed;
};
PendingTemporary pendingTemporary;
char programName[32] = "boardlst";

// The signals a person or the system sends to stop a run.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void say(const char* text) {
  ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

// SIGBUS comes when a file read through a memory map is cut short by another program while it
// is read; it ends the run in every mode, with a message, like a stop signal.
extern "C" void removeTemporaryAndExit(int signal) {
  const char* cause = signal == SIGBUS ? ": a file being read was cut short by another program; "
                                       : ": stopped by a signal; ";
  if (pendingTemporary.armed) {
    ::unlink(pendingTemporary.path);
    say(programName);
    say(cause);
    say(pendingTemporary.outcome);
    ::_exit(1);
  }
  if (signal == SIGBUS) {
    say(programName);
    say(cause);
    say("the run was ended and what it was writing is incomplete\n");
    ::_exit(1);
  }
  // No temporary file is pending: the new file is already in place, and saying the previous one
  // was kept would be wrong. The signal ends the run as it would without this handler.
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);
}

void installSignalHandlers() {
  static bool installed = false;
  if (installed)
    return;
  struct sigaction action = {};
  action.sa_handler = removeTemporaryAndExit;
  sigemptyset(&action.sa_mask);
  for (int signal : kStopSignals)
    ::sigaction(signal, &action, nullptr);
  ::sigaction(SIGBUS, &action, nullptr);
  installed = true;
}

void armSignalCleanup(const std::string& temporaryName, const std::string& beside,
                      bool hadOldVersion) {
  std::string outcome = "the unfinished " + beside + " was removed and " +
                        (hadOldVersion ? "the previous " + beside + " was kept\n"
                                       : "no " + beside + " was published\n");
  if (temporaryName.size() >= sizeof pendingTemporary.path ||
      outcome.size() >= sizeof pendingTemporary.outcome)
    return;
  pendingTemporary.armed = 0;
  std::memcpy(pendingTemporary.path, temporaryName.c_str(), temporaryName.size() + 1);
  std::memcpy(pendingTemporary.outcome, outcome.c_str(), outcome.size() + 1);
  installSignalHandlers();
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

void handleProgramSignals() {
  // A reader gone from a pipe, or a file-size limit reached, then fails the write, which the
  // program reports like any failed write, instead of ending it without a word.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  installSignalHandlers();
}

void nameProgramInStopMessages(std::string_view name) {
  std::size_t size = std::min(name.size(), sizeof programName - 1);
  std::memcpy(programName, name.data(), size);
  programName[size] = '\0';
}

void forgetTemporary(const std::string& name) {
  if (pendingTemporary.armed && name == pendingTemporary.path)
    pendingTemporary.armed = 0;
}

namespace {

// A directory any user may add files to and remove them from: another user could put a file or
// a symbolic link in the place of the list or of its temporary file while the run works.
std::string directoryRefusal(const std::string& directory, const struct stat& info) {
  if ((info.st_mode & S_IWOTH) == 0 || (info.st_mode & S_ISVTX) != 0)
    return {};
  return "the directory " + shownName(directory) +
         " can be changed by every user and has no sticky bit, so another user could swap "
         "files in it during the run; nothing is replaced there (remove write permission for "
         "others, or set the sticky bit with chmod +t)";
}

// In a directory every user may add files to (with the sticky bit), a symbolic link is followed
// only when the directory's owner or the run's own user made it: one planted by somebody else
// would make the run replace whatever it points at.
std::string linkRefusal(const std::string& link, const struct stat& linkInfo,
                        const struct stat& directoryInfo) {
  if ((directoryInfo.st_mode & S_IWOTH) == 0 || linkInfo.st_uid == directoryInfo.st_uid ||
      linkInfo.st_uid == ::geteuid())
    return {};
  return shownName(link) +
         " is a symbolic link made by another user in a directory every user can change; it "
         "is not followed";
}

// The same file: a device, a pipe or a file that standard output already writes to.
bool isStandardOutput(const struct stat& info) {
  struct stat out;
  return ::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == info.st_dev &&
         out.st_ino == info.st_ino;
}

}  // namespace

Status PosixFileSystem::inspect(const std::string& name, FileFacts& facts) {
  facts = FileFacts{};
  // Standard output named through the system's own links (/dev/stdout, /proc/self/fd/1) leads
  // to a pipe or terminal that has no name to replace: it is written to as it is.
  struct stat followed;
  if (::stat(name.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode) &&
      (S_ISCHR(followed.st_mode) || isStandardOutput(followed))) {
    facts.exists = true;
    facts.target = name;
    facts.stream = true;
    facts.standardOutput = isStandardOutput(followed);
    facts.oddKind = kindOfFile(followed.st_mode);
    return Status::success();
  }
  std::string target = name;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::string directory = directoryOf(target);
    // A directory that is not there gets no list either: creating the temporary file says so.
    struct stat directoryInfo = {};
    if (::stat(directory.c_str(), &directoryInfo) == 0)
      facts.refusal = directoryRefusal(directory, directoryInfo);
    if (!facts.refusal.empty())
      return Status::success();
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
      if (!S_ISREG(info.st_mode))
        facts.oddKind = kindOfFile(info.st_mode);
      return Status::success();
    }
    facts.refusal = linkRefusal(target, info, directoryInfo);
    if (!facts.refusal.empty())
      return Status::success();
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0)
      return fromErrno(errno);
    link.resize(static_cast<std::size_t>(length));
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
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
      if (copy < 0) {
        int error = errno;
        ::close(fd);
        ::unlink(name.c_str());
        return fromErrno(error);
      }
      temporaryName = name;
      temporaries_[name] = fd;
      struct stat old;
      armSignalCleanup(name, shownName(baseNameOf(beside)), ::lstat(beside.c_str(), &old) == 0);
      file = posixUpdateFile(copy);
      return Status::success();
    }
    if (errno != EEXIST)
      return fromErrno(errno);
  }
  return fromErrno(EEXIST);
}

Status PosixFileSystem::copyPermissions(const std::string& from, const std::string& to) {
  int fd = heldTemporary(to);
  if (fd < 0)
    return fromErrno(EBADF);  // only a temporary file made here is given permissions
  struct stat info;
  if (::stat(from.c_str(), &info) != 0)
    return fromErrno(errno);
  // Owner and group first: changing them may clear set-id bits that fchmod then restores. Only
  // a privileged process may give a file away, so a refusal here is no failure.
  if (::fchown(fd, info.st_uid, info.st_gid) != 0 && errno != EPERM)
    return fromErrno(errno);
  if (::fchmod(fd, info.st_mode & 07777) != 0)
    return fromErrno(errno);
  return Status::success();
}

Status PosixFileSystem::replace(const std::string& from, const std::string& to) {
  // The name must still be the file this run created and wrote: a file put in its place is
  // not published.
  if (int fd = heldTemporary(from); fd >= 0) {
    struct stat held, named;
    if (::fstat(fd, &held) != 0)
      return fromErrno(errno);
    if (::lstat(from.c_str(), &named) != 0)
      return fromErrno(errno);
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino)
      return Status::failure(Status::Code::failed,
                             "its temporary file was replaced by another during the run");
  }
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
  releaseTemporary(from);
  // The new name is in place; flushing the directory makes it survive a power cut. Some file
  // systems cannot flush a directory, and the replacement has happened either way.
  int fd = ::open(directoryOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return Status::success();
}

namespace {

// The lock file beside `beside`, opened without following a link and without waiting on a
// FIFO; made only the run's user's when it is new. One that another user owns or may open is
// refused: that user could hold the lock and stop every run.
Status openLockFile(const std::string& beside, int& fd) {
  std::string directory = directoryOf(beside);
  std::string name = (directory == "." ? "" : directory + "/") + std::string(kLockFileName);
  fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    // A directory the run may not add a file to: the list cannot be replaced there either
    // (unless written in place), and the directory itself is locked as the next best thing.
    fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
      return Status::success();
  }
  if (fd < 0)
    return fromErrno(errno);
  struct stat info;
  std::string problem;
  if (::fstat(fd, &info) != 0)
    problem = std::strerror(errno);
  else if (!S_ISREG(info.st_mode))
    problem = shownName(name) + " is " + kindOfFile(info.st_mode);
  else if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
    problem = shownName(name) +
              " belongs to another user or others may open it (remove it; each run "
              "makes it anew, readable by its own user only)";
  if (problem.empty())
    return Status::success();
  ::close(fd);
  fd = -1;
  return Status::failure(Status::Code::denied, problem);
}

}  // namespace

Status PosixFileSystem::lockDirectory(const std::string& beside, int waitMilliseconds,
                                      std::unique_ptr<FileLock>& lock) {
  int fd = -1;
  Status opened = openLockFile(beside, fd);
  if (!opened.ok())
    return opened;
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
