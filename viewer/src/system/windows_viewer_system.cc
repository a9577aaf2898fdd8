// The viewer's operating-system layer on Windows. The views are written as the same bytes as
// elsewhere; a console shows them because it is switched to UTF-8 output and, for the terminal
// form, to virtual-terminal processing while the view runs.
#include "system/windows_viewer_system.h"

#include <shellapi.h>

#include <string>

#include "common/windows_text.h"
#include "replaced_output.h"

namespace boardlst_view {
namespace {

constexpr std::string_view kPausePrompt = "-- any key for more, q to stop --";

// Whether an interrupted terminal form must reset the console's colours.
volatile LONG resetColourOnInterrupt = 0;

Status writeAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    const DWORD part = static_cast<DWORD>(text.size() < (1u << 30) ? text.size() : (1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), part, &written, nullptr)) {
      const DWORD error = GetLastError();
      const bool closed =
          error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
      return Status::failed(closed ? std::string() : boardlst::systemErrorText(error));
    }
    text.remove_prefix(written);
  }
  return {};
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

BOOL WINAPI leaveConsoleClean(DWORD /*event*/) {
  if (resetColourOnInterrupt)
    writeAll(GetStdHandle(STD_OUTPUT_HANDLE), "\x1b[0m\n");
  return FALSE;  // and let the system end the program
}

// Waits for one key on the console of standard input, taken one key at a time for the wait only.
class ConsolePauseKey : public PauseKey {
 public:
  explicit ConsolePauseKey(HANDLE input) : input_(input) {}
  bool waitForKey() override {
    if (!open_)
      return true;
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const std::string erase = std::string(kPausePrompt.size(), '\b') +
                              std::string(kPausePrompt.size(), ' ') +
                              std::string(kPausePrompt.size(), '\b');
    if (!writeAll(out, kPausePrompt).ok())
      return false;
    DWORD saved = 0;
    if (!GetConsoleMode(input_, &saved)) {
      open_ = false;
      return writeAll(out, erase).ok();
    }
    // Keys typed before the pause are not an answer to it.
    FlushConsoleInputBuffer(input_);
    SetConsoleMode(input_, saved & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    char key = 0;
    DWORD got = 0;
    const bool read = ReadConsoleA(input_, &key, 1, &got, nullptr);
    FlushConsoleInputBuffer(input_);
    SetConsoleMode(input_, saved);
    if (!read || got == 0)
      open_ = false;  // the console went away: show the rest without waiting
    if (!writeAll(out, erase).ok())
      return false;
    return !(got == 1 && (key == 'q' || key == 'Q'));
  }

 private:
  HANDLE input_;
  bool open_ = true;
};

}  // namespace

Status HandleOutput::write(std::string_view text) {
  return writeAll(handle_, text);
}

void writeStandardError(std::string_view text) {
  writeAll(GetStdHandle(STD_ERROR_HANDLE), text);
}

WindowsViewerSystem::WindowsViewerSystem()
    : standardOutput_(GetStdHandle(STD_OUTPUT_HANDLE)),
      standardError_(GetStdHandle(STD_ERROR_HANDLE)) {
  // A viewer stopped while it writes a page says so in its own name.
  boardlst::nameProgramInStopMessages(kProgram);
  if (isConsole(GetStdHandle(STD_OUTPUT_HANDLE))) {
    savedOutputCodePage_ = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
  }
}

WindowsViewerSystem::~WindowsViewerSystem() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (restoreOutputMode_)
    SetConsoleMode(out, savedOutputMode_);
  if (savedOutputCodePage_ != 0)
    SetConsoleOutputCP(savedOutputCodePage_);
}

Status WindowsViewerSystem::readListFile(const std::string& path, std::string& bytes) {
  const std::wstring name = boardlst::systemName(path);
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // Windows calls a directory in the way "access denied"; the words say what is in the way.
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return Status::failed("Is a directory");
    return Status::failed(boardlst::systemErrorText(error));
  }
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
      const DWORD error = GetLastError();
      CloseHandle(file);
      return Status::failed(boardlst::systemErrorText(error));
    }
    if (n == 0)
      break;
    bytes.append(buffer, n);
  }
  CloseHandle(file);
  return {};
}

bool WindowsViewerSystem::standardOutputIsTerminal() {
  return isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

std::unique_ptr<OutputStream> WindowsViewerSystem::createOutputFile(const std::string& path,
                                                                    Status& status) {
  return ReplacedOutput::open(files_, path, status);
}

PauseKey* WindowsViewerSystem::prepareTerminal(bool ansiForm, bool wantPause) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (ansiForm && GetConsoleMode(out, &savedOutputMode_)) {
    // The terminal form's colour codes are VT sequences; the console obeys them only with
    // virtual-terminal processing on.
    restoreOutputMode_ = SetConsoleMode(
        out, savedOutputMode_ | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
  resetColourOnInterrupt = ansiForm ? 1 : 0;
  SetConsoleCtrlHandler(leaveConsoleClean, TRUE);
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (!wantPause || !isConsole(in))
    return nullptr;
  pauseKey_ = std::make_unique<ConsolePauseKey>(in);
  return pauseKey_.get();
}

void WindowsViewerSystem::showUsage(std::string_view text) {
  standardOutput_.write(text);
}

void WindowsViewerSystem::showError(std::string_view text) {
  standardError_.write(text);
}

// The arguments as the system holds them (wide), not as the ANSI code page would spell them, so
// every file name survives.
std::vector<std::string> commandLineArguments(int /*argc*/, char** /*argv*/) {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; wide != nullptr && i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string argument(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
    argument.resize(argument.size() - 1);
    arguments.push_back(std::move(argument));
  }
  LocalFree(wide);
  return arguments;
}

}  // namespace boardlst_view
