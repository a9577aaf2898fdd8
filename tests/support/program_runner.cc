// Running the deliverables from tests; see program_runner.h.
#include "support/program_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/temp_dir.h"

namespace boardlst::testing {
namespace {

// A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each piece keeps its "\n", so a difference in line ends shows in the comparison. "a\nb" gives
// "a\n" and "b", and "a\n" gives "a\n" and a last empty piece.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end + 1 - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

ProgramResult runProgram(const std::string& binary, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& prefix) {
  // Output goes to files beside the directory, so the program sees no terminal and the test
  // needs no pipes.
  std::filesystem::path outFile = directory.string() + ".stdout";
  std::filesystem::path errFile = directory.string() + ".stderr";
  std::vector<std::string> command = prefix;
  command.push_back(binary);
  command.insert(command.end(), arguments.begin(), arguments.end());
  // argv points into the strings of command, so command must stay alive until exec. Everything is
  // built before fork, so the child only opens files, duplicates descriptors and execs.
  std::vector<char*> argv;
  for (std::string& word : command)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid < 0)
    throw std::runtime_error("fork failed");
  // Standard input is /dev/null, so a program reading a key gets end of file. Exit status 126
  // means the setup in the child failed, and 127 means exec failed; the test sees both as the
  // program's exit status.
  if (pid == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(directory.c_str()) != 0)
      ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  // Retries until waitpid reports the child, for example after a signal interrupts the wait.
  while (::waitpid(pid, &status, 0) < 0) {
  }
  ProgramResult result;
  // A program killed by signal 9 gives 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = slurp(outFile);
  result.err = slurp(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return result;
}

// An empty entry, as in "a::b" or a trailing colon, yields the bare program name, which is tested
// against the current directory. With PATH unset, /usr/bin and /bin are searched.
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos)
      end = directories.size();
    std::filesystem::path candidate =
        std::filesystem::path(directories.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

bool runUnprivileged(const std::string& binary, const std::filesystem::path& directory,
                     ProgramResult& result, const std::vector<std::string>& arguments) {
  // Wine's setup belongs to the user who made it; nobody cannot start the Windows program.
  if (windowsUnderTest())
    return false;
  // Not root: file permissions already apply, so the program runs directly as this user.
  if (::geteuid() != 0) {
    result = runProgram(binary, directory, arguments);
    return true;
  }
  if (!onPath("setpriv"))
    return false;
  // A copy of the program that nobody may run, wherever the build tree lies.
  TempDir programDir;
  // mkdtemp creates the directory for its owner only; 0755 lets user 65534 enter it and reach the
  // copy.
  std::filesystem::permissions(programDir.path(), std::filesystem::perms(0755));
  std::filesystem::path copy = programDir.path() / "boardlst";
  std::filesystem::copy_file(binary, copy);
  // setpriv sets the real and effective user and group to 65534 and clears the supplementary
  // groups before it runs the copy.
  result = runProgram(copy.string(), directory, arguments,
                      {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  return true;
}

std::vector<std::string> deliverables() {
  // When set, this one program replaces both built programs.
  if (const char* crossBuilt = std::getenv("BOARDLST_TEST_DELIVERABLE"))
    return {crossBuilt};
  std::vector<std::string> binaries;
#ifdef BOARDLST_STATIC_BINARY
  binaries.push_back(BOARDLST_STATIC_BINARY);
#endif
  binaries.push_back(BOARDLST_SHARED_BINARY);
  return binaries;
}

std::string systemUnderTest() {
  const char* system = std::getenv("BOARDLST_TEST_SYSTEM");
  return system == nullptr ? "" : system;
}

bool windowsUnderTest() {
  return systemUnderTest() == "windows";
}

// For "a\tb\\", the result is "a\x09b\x5C". The backslash is escaped too, so a backslash in the
// output always starts an escape.
std::string escaped(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    auto code = static_cast<unsigned char>(c);
    if (c == '\r') {
      text += "\\r";
    } else if (c == '\n') {
      text += "\\n";
    } else if (code < 32 || code > 126 || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", code);
      text += hex;
    } else {
      text += c;
    }
  }
  return text;
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual)
    return "";
  std::vector<std::string> want = splitLines(expected);
  std::vector<std::string> got = splitLines(actual);
  for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
    std::string a = i < want.size() ? want[i] : "<missing>";
    std::string b = i < got.size() ? got[i] : "<missing>";
    if (a != b) {
      return "first difference at line " + std::to_string(i + 1) + "\n  expected: " + escaped(a) +
             "\n  actual:   " + escaped(b);
    }
  }
  return "texts differ";
}

}  // namespace boardlst::testing
