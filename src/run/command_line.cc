// Command-line options; see command_line.h.
#include "run/command_line.h"

#include <ostream>
#include <string_view>

namespace boardlst {
namespace {

constexpr std::string_view kUsage =
    "Usage: boardlst [--help | --version]\n"
    "\n"
    "Builds the BBS list boardlst.lst in the current directory from the questionnaire answer\n"
    "files of a host board. Reads the 23-line configuration boardlst.cfg in the current\n"
    "directory, the answer file it names (and one per further node), and the advertisement\n"
    "files ad#1.bbs, ad#2.bbs, ... The new list is written beside the old boardlst.lst and\n"
    "replaces it whole only when it is complete; a second run in the directory waits.\n"
    "\n"
    "Exit status: 0 when the list was written completely; 1 when the flag names are too long,\n"
    "memory ran out, or the new list could not be written or put in place (the old list is\n"
    "kept, and the reason is shown on standard error); 2 for an unknown argument.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "See boardlst(1) for the configuration lines.\n";

}  // namespace

int handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
  if (argc <= 1)
    return -1;
  std::string_view argument = argv[1];
  if (argc == 2 && (argument == "-h" || argument == "--help")) {
    out << kUsage;
    return 0;
  }
  if (argc == 2 && argument == "--version") {
    out << "boardlst 2.1\n";
    return 0;
  }
  std::string_view bad =
      argc == 2 || (argument != "-h" && argument != "--help" && argument != "--version")
          ? argument
          : std::string_view(argv[2]);
  errors << "boardlst: unknown argument '" << bad << "'\n" << kUsage;
  return kUsageError;
}

}  // namespace boardlst
