// Runs a deliverable as an operator would: in a directory, with arguments, capturing what it
// shows on standard output and standard error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace boardlst::testing {

struct ProgramResult {
  int exitStatus = -1;  // the exit status, or 128 + signal when it was killed
  std::string out;
  std::string err;
};

// Runs binary in directory. prefix (e.g. {"prlimit", "--as=..."}) is put in front of the
// command.
ProgramResult runProgram(const std::string& binary, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments = {},
                         const std::vector<std::string>& prefix = {});

// Runs binary in directory as a user whom file permissions stop: as root (whom they do not
// stop), as the unprivileged user nobody through setpriv, from a copy of the program that nobody
// may run. False (nothing run) when that is not possible here: as root without setpriv, and for
// the Windows program, whose Wine setup only its own user may use.
bool runUnprivileged(const std::string& binary, const std::filesystem::path& directory,
                     ProgramResult& result, const std::vector<std::string>& arguments = {});

// Whether program is found on PATH.
bool onPath(const std::string& program);

// Both deliverables, where the build has them: the static one and the shared-run-time one. A
// cross build's test run names its own program instead (BOARDLST_TEST_DELIVERABLE: a script
// that starts the Windows or ARM program through Wine or QEMU), and every whole run then tests
// that program.
std::vector<std::string> deliverables();

// The kind of system the programs under test were built for, as the cross build's test run says
// (BOARDLST_TEST_SYSTEM): "windows", "linux-arm64", "linux-armhf"; "" for this machine's own.
std::string systemUnderTest();
bool windowsUnderTest();

// "" when equal; otherwise the first differing line of both, escaped, for a failure message.
std::string firstDifference(const std::string& expected, const std::string& actual);

// Shows control and high bytes as \r, \n, \xNN so a failure message is readable.
std::string escaped(const std::string& bytes);

}  // namespace boardlst::testing
