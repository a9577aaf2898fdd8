// Command-line options; see command_line.h.
#include "run/command_line.h"

#include <ostream>
#include <string>
#include <string_view>

namespace boardlst {
namespace {

constexpr std::string_view kUsage =
    "Usage: boardlst [--quiet | -q] [--strict] [--in-place]\n"
    "       boardlst --check | -c [--quiet | -q]\n"
    "       boardlst --export json|csv [-o FILE | -o -]\n"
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
    "With --export, writes the boards the list would show, in its order, as data for web pages\n"
    "and BBS directories: JSON or CSV, texts in UTF-8, to standard output or to FILE (put in\n"
    "place whole, so a failed export leaves FILE as it was). boardlst.lst is not touched.\n"
    "\n"
    "  -c, --check            read everything as a run would, change no file, and report on\n"
    "                         standard output every configuration line, every answer and\n"
    "                         advertisement file, the totals and the findings (lines starting\n"
    "                         \"warning:\")\n"
    "  -q, --quiet            no warnings; with --check, only the findings\n"
    "      --strict           any warning: write no list, keep the old one, exit status 1\n"
    "      --in-place         when the directory takes no new file, empty the list and write\n"
    "                         it where it is (callers may see it unfinished, and a failed run\n"
    "                         leaves it cut short); without it such a run keeps the old list\n"
    "      --export FORMAT    write the boards as json or csv instead of building the list\n"
    "  -o, --output FILE      with --export: write to FILE instead of standard output (- is\n"
    "                         standard output; a device is written to, never replaced)\n"
    "  -h, --help             show this text and exit\n"
    "      --version          show the version and exit\n"
    "\n"
    "Exit status: 0 when the list (or export) was written completely; 1 when the flag names are\n"
    "too long, memory ran out, a file could not be read, the new list (or FILE) could not be\n"
    "written or put in place or was refused (not a regular file, an unsafe directory), or\n"
    "--strict found a warning (the old one is kept, and the reason is shown on standard error);\n"
    "2 for an unknown argument or export format.\n"
    "With --check: 0 without findings, 1 with findings.\n"
    "\n"
    "See boardlst(1) for the configuration lines, the report and the export's fields.\n";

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

bool isInformational(std::string_view argument) {
  return argument == "-h" || argument == "--help" || argument == "--version";
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& errors) {
  CommandLine command;
  if (argc == 2 && isInformational(argv[1])) {
    std::string_view first = argv[1];
    return shown(out, first == "--version" ? std::string_view("boardlst 2.1\n") : kUsage);
  }

  bool check = false;
  bool formatGiven = false;
  bool outputGiven = false;
  const char* misplaced = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "-c" || argument == "--check") {
      check = true;
      continue;
    }
    if (argument == "-q" || argument == "--quiet") {
      command.quiet = true;
      continue;
    }
    if (argument == "--strict") {
      command.strict = true;
      continue;
    }
    if (argument == "--in-place") {
      command.inPlace = true;
      continue;
    }
    if (isInformational(argument)) {
      if (misplaced == nullptr)
        misplaced = argv[i];
      continue;
    }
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
      command.exportRequest.outputName = value == "-" ? "" : std::string(value);
      outputGiven = true;
    }
  }
  // Help and version stand alone.
  if (misplaced != nullptr)
    return usageError(errors, quoted(misplaced) + " takes no other argument");
  if (outputGiven && !formatGiven)
    return usageError(errors, "-o and --output go with --export json|csv");
  if (formatGiven && (check || command.strict || command.inPlace))
    return usageError(errors, "--export goes without --check, --strict and --in-place");
  if (check && command.inPlace)
    return usageError(errors, "--check changes no list, so --in-place goes without it");
  if (check && command.strict)
    return usageError(errors, "--check changes no list, so --strict goes without it");
  if (formatGiven)
    command.action = CommandLine::Action::exportBoards;
  else if (check)
    command.action = CommandLine::Action::check;
  return command;
}

}  // namespace boardlst
