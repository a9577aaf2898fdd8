// Command-line options; see command_line.h.
#include "run/command_line.h"

#include <ostream>
#include <string>
#include <string_view>

namespace boardlst {
namespace {

constexpr std::string_view kUsage =
    "Usage: boardlst [--help | --version]\n"
    "       boardlst --export json|csv [-o FILE]\n"
    "\n"
    "Builds the BBS list boardlst.lst in the current directory from the questionnaire answer\n"
    "files of a host board. Reads the 23-line configuration boardlst.cfg in the current\n"
    "directory, the answer file it names (and one per further node), and the advertisement\n"
    "files ad#1.bbs, ad#2.bbs, ... The new list is written beside the old boardlst.lst and\n"
    "replaces it whole only when it is complete; a second run in the directory waits.\n"
    "\n"
    "With --export, writes the boards the list would show, in its order, as data for web pages\n"
    "and BBS directories: JSON or CSV, texts in UTF-8, to standard output or to FILE (put in\n"
    "place whole, so a failed export leaves FILE as it was). boardlst.lst is not touched.\n"
    "\n"
    "Exit status: 0 when the list (or export) was written completely; 1 when the flag names are\n"
    "too long, memory ran out, or the new list (or FILE) could not be written or put in place\n"
    "(the old one is kept, and the reason is shown on standard error); 2 for an unknown\n"
    "argument or export format.\n"
    "\n"
    "  -h, --help            show this text and exit\n"
    "      --version         show the version and exit\n"
    "      --export FORMAT   write the boards as json or csv instead of building the list\n"
    "  -o, --output FILE     with --export: write to FILE instead of standard output\n"
    "\n"
    "See boardlst(1) for the configuration lines and the export's fields.\n";

CommandLine usageError(std::ostream& errors, std::string_view problem) {
  errors << "boardlst: " << problem << "\n" << kUsage;
  CommandLine command;
  command.action = CommandLine::Action::exit;
  command.exitStatus = kUsageError;
  return command;
}

CommandLine shown(std::ostream& out, std::string_view text) {
  out << text;
  CommandLine command;
  command.action = CommandLine::Action::exit;
  return command;
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& errors) {
  CommandLine command;
  if (argc <= 1)
    return command;
  std::string_view first = argv[1];
  bool alone = argc == 2;
  if (first == "-h" || first == "--help" || first == "--version") {
    if (!alone)
      return usageError(errors, "unknown argument " + quoted(argv[2]));
    return shown(out, first == "--version" ? std::string_view("boardlst 2.1\n") : kUsage);
  }

  bool formatGiven = false;
  bool outputGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    bool isExport = argument == "--export";
    bool isOutput = argument == "-o" || argument == "--output";
    if (!isExport && !isOutput)
      return usageError(errors, "unknown argument " + quoted(argument));
    if ((isExport && formatGiven) || (isOutput && outputGiven))
      return usageError(errors, std::string(argument) + " is given twice");
    if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
      return usageError(errors, std::string(argument) + (isExport ? " needs a format: json or csv"
                                                                  : " needs a file name"));
    std::string_view value = argv[++i];
    if (isExport) {
      if (!exportFormatNamed(value, command.exportRequest.format))
        return usageError(errors, "unknown export format " + quoted(value) + ": use json or csv");
      formatGiven = true;
    } else {
      command.exportRequest.outputName = value;
      outputGiven = true;
    }
  }
  if (!formatGiven)
    return usageError(errors, "-o and --output go with --export json|csv");
  command.action = CommandLine::Action::exportBoards;
  return command;
}

}  // namespace boardlst
