// Command-line options; see command_line.h.
#include "run/command_line.h"

#include <ostream>
#include <string_view>

namespace boardlst {
namespace {

constexpr std::string_view kUsage =
    "Usage: boardlst [--check | -c] [--quiet | -q] [--strict]\n"
    "       boardlst --help | --version\n"
    "\n"
    "Builds the BBS list boardlst.lst in the current directory from the questionnaire answer\n"
    "files of a host board. Reads the 23-line configuration boardlst.cfg in the current\n"
    "directory, the answer file it names (and one per further node), and the advertisement\n"
    "files ad#1.bbs, ad#2.bbs, ... The new list is written beside the old boardlst.lst and\n"
    "replaces it whole only when it is complete; a second run in the directory waits. A file\n"
    "that exists only under other capitals (ANSWER05.001 for answer05.001) is read, as on DOS.\n"
    "\n"
    "A run warns on standard error, one line each, where what it read almost certainly gives\n"
    "a wrong list: boardlst.cfg missing, too short or with Linux (LF-only) line ends, no\n"
    "answer file found, an answer file found only under other capitals, several other-cased\n"
    "names and no exact one, a sort letter that names no column. Warnings never change the\n"
    "list or the exit status.\n"
    "\n"
    "  -c, --check    read everything as a run would, change no file, and report on standard\n"
    "                 output every configuration line, every answer and advertisement file,\n"
    "                 the totals and the findings (lines starting \"warning:\")\n"
    "  -q, --quiet    no warnings; with --check, only the findings\n"
    "      --strict   any warning: write no list, keep the old one, exit status 1\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the list was written completely; 1 when the flag names are too long,\n"
    "memory ran out, the new list could not be written or put in place, or --strict found a\n"
    "warning (the old list is kept, and the reason is shown on standard error); 2 for an\n"
    "unknown argument.\n"
    "With --check: 0 without findings, 1 with findings.\n"
    "\n"
    "See boardlst(1) for the configuration lines.\n";

bool isInformational(std::string_view argument) {
  return argument == "-h" || argument == "--help" || argument == "--version";
}

// Takes one option; false when it is not one.
bool takeOption(std::string_view argument, CommandLine& options) {
  if (argument == "-c" || argument == "--check")
    options.check = true;
  else if (argument == "-q" || argument == "--quiet")
    options.quiet = true;
  else if (argument == "--strict")
    options.strict = true;
  else
    return false;
  return true;
}

}  // namespace

int handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors,
                      CommandLine& options) {
  if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
    out << kUsage;
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    out << "boardlst 2.1\n";
    return 0;
  }
  // Help and version stand alone; among other arguments the first unknown one is named, or
  // else the informational one that does not belong there.
  const char* unknown = nullptr;
  const char* misplaced = nullptr;
  for (int i = 1; i < argc && unknown == nullptr; ++i) {
    std::string_view argument = argv[i];
    if (isInformational(argument)) {
      if (misplaced == nullptr)
        misplaced = argv[i];
    } else if (!takeOption(argument, options)) {
      unknown = argv[i];
    }
  }
  if (unknown != nullptr) {
    errors << "boardlst: unknown argument '" << unknown << "'\n" << kUsage;
    return kUsageError;
  }
  if (misplaced != nullptr) {
    errors << "boardlst: '" << misplaced << "' takes no other argument\n" << kUsage;
    return kUsageError;
  }
  return -1;
}

}  // namespace boardlst
