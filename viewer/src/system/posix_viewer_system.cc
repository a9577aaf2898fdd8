// The viewer's operating-system layer on a POSIX system.
#include "system/posix_viewer_system.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "replaced_output.h"

namespace boardlst_view {
namespace {

constexpr std::string_view kPausePrompt = "-- any key for more, q to stop --";

// What a signal handler must undo; set only while it applies.
volatile sig_atomic_t resetColourOnSignal = 0;
volatile sig_atomic_t restoreTerminalOnSignal = 0;
termios savedTerminal;

void leaveTerminalClean(int signalNumber) {
  if (resetColourOnSignal) {
    static const char kReset[] = "\x1b[0m\n";
    ssize_t ignored = ::write(1, kReset, sizeof kReset - 1);
    (void)ignored;
  }
  if (restoreTerminalOnSignal)
    tcsetattr(0, TCSANOW, &savedTerminal);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

Status writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return Status::failed(errno == EPIPE ? std::string() : std::strerror(errno));
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

// Waits for one key on the terminal of standard input, with the terminal put in single-key mode
// for the wait only.
class TerminalPauseKey : public PauseKey {
 public:
  bool waitForKey() override {
    if (!open_)
      return true;
    const std::string erase = std::string(kPausePrompt.size(), '\b') +
                              std::string(kPausePrompt.size(), ' ') +
                              std::string(kPausePrompt.size(), '\b');
    if (!writeAll(1, kPausePrompt).ok())
      return false;
    termios singleKey;
    if (tcgetattr(0, &savedTerminal) != 0) {
      open_ = false;
      return writeAll(1, erase).ok();
    }
    singleKey = savedTerminal;
    singleKey.c_lflag &= ~(ICANON | ECHO);
    singleKey.c_cc[VMIN] = 1;
    singleKey.c_cc[VTIME] = 0;
    restoreTerminalOnSignal = 1;
    // Keys typed before the pause are not an answer to it.
    tcsetattr(0, TCSAFLUSH, &singleKey);
    char key = 0;
    ssize_t n;
    do {
      n = ::read(0, &key, 1);
    } while (n < 0 && errno == EINTR);
    // The rest of a key that sends several bytes (an arrow key) must not answer the next pause.
    tcflush(0, TCIFLUSH);
    tcsetattr(0, TCSANOW, &savedTerminal);
    restoreTerminalOnSignal = 0;
    if (n <= 0)
      open_ = false;  // the terminal went away: show the rest without waiting
    if (!writeAll(1, erase).ok())
      return false;
    return !(n == 1 && (key == 'q' || key == 'Q'));
  }

 private:
  bool open_ = true;
};

}  // namespace

Status FdOutput::write(std::string_view text) {
  return writeAll(fd_, text);
}

PosixViewerSystem::PosixViewerSystem() {
  // A reader who closes the pipe early ends the view quietly, through a failed write.
  signal(SIGPIPE, SIG_IGN);
  // A file-size limit fails the write instead of ending the viewer without a word.
  signal(SIGXFSZ, SIG_IGN);
  // A viewer stopped while it writes a page says so in its own name.
  boardlst::nameProgramInStopMessages(kProgram);
}

Status PosixViewerSystem::readListFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return Status::failed(std::strerror(errno));
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return Status::failed(std::strerror(EISDIR));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0)
      break;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      const int error = errno;
      ::close(fd);
      return Status::failed(std::strerror(error));
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return {};
}

bool PosixViewerSystem::standardOutputIsTerminal() {
  return isatty(1) == 1;
}

std::unique_ptr<OutputStream> PosixViewerSystem::createOutputFile(const std::string& path,
                                                                  Status& status) {
  return ReplacedOutput::open(files_, path, status);
}

PauseKey* PosixViewerSystem::prepareTerminal(bool ansiForm, bool wantPause) {
  resetColourOnSignal = ansiForm ? 1 : 0;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    signal(signalNumber, leaveTerminalClean);
  }
  if (!wantPause || isatty(0) != 1)
    return nullptr;
  pauseKey_ = std::make_unique<TerminalPauseKey>();
  return pauseKey_.get();
}

void PosixViewerSystem::showUsage(std::string_view text) {
  writeAll(1, text);
}

void PosixViewerSystem::showError(std::string_view text) {
  writeAll(2, text);
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace boardlst_view
