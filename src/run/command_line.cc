// Command-line options; see command_line.h.
#include "run/command_line.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "run/export_formats.h"
#include "run/option_table.h"
#include "run/run_warnings.h"

namespace boardlst {
namespace {

// Printed before the option table in the help text, and after every usage error.
constexpr std::string_view kSynopsis =
    "Usage: boardlst [--quiet | -q] [--strict] [--in-place] [--addresses] [--keep-caller-codes]\n"
    "       boardlst --check | -c [--quiet | -q] [--addresses] [--keep-caller-codes]\n"
    "       boardlst --export FORMAT [-o FILE | -o -] [--keep-caller-codes]\n"
    "       boardlst --help | --version\n"
    "\n"
    "Builds the BBS list boardlst.lst in the current directory from the questionnaire answer\n"
    "files of a host board. Reads the 23-line configuration boardlst.cfg in the current\n"
    "directory, the answer file it names (and one per further node), and the advertisement\n"
    "files ad#1.bbs, ad#2.bbs, ... The new list is written beside the old boardlst.lst and\n"
    "replaces it whole only when it is complete; a second run in the directory waits. A file\n"
    "that exists only under other capitals (ANSWER05.001 for answer05.001) is read, as on DOS.\n"
    "\n"
    "Answers are typed by callers, so they are taken as text: escape sequences, terminal\n"
    "controls (BEL, BS, TAB, LF, VT, FF, CR, SO, SI, CAN, SUB, DEL: each becomes a blank) and\n"
    "host-board codes such as @CLS@, @PAUSE@ or @0F@ are taken out before an answer is cut to\n"
    "its column, and a run warns once per answer file that held any.\n"
    "\n";

constexpr std::string_view kExitStatus =
    "Exit status: 0 when the list (or export) was written completely; 1 when the flag names are\n"
    "too long, memory ran out, another run held the directory for 60 seconds, a file could not\n"
    "be read, the new list (or FILE) could not be written or put in place or was refused (not a\n"
    "regular file, an unsafe directory), or --strict met a warning (the old one is kept, and\n"
    "the reason is shown on standard error); 2 for an unknown argument or export format.\n"
    "With --check: 0 without findings, 1 with findings.\n"
    "\n"
    "See boardlst(1) for the configuration lines, the answer files, the report and the\n"
    "export's fields.\n";

constexpr std::size_t kHelpColumn = 25;  // where an option's description starts

// "  -c, --check" or "      --strict", with the argument, padded to the description.
std::string optionHeading(const OptionRow& option) {
  // For example, short name "c" and long name "--check" give "  -c, --check", 13 characters,
  // padded to 25. A heading of 25 or more characters gets one blank, so the description never
  // touches it.
  std::string heading = "  ";
  heading += option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
  heading += option.longName;
  if (!option.argument.empty())
    heading += " " + std::string(option.argument);
  heading.resize(std::max(heading.size() + 1, kHelpColumn), ' ');
  return heading;
}

std::string usageText() {
  std::string text(kSynopsis);
  for (const OptionRow& option : kOptions) {
    std::string_view help = option.help;
    std::string indent = optionHeading(option);
    // Each line of a multi-line help text is written on its own line: the first after the heading,
    // the rest indented to kHelpColumn. The loop ends at the piece that has no newline.
    for (;;) {
      std::size_t end = help.find('\n');
      text += indent + std::string(help.substr(0, end)) + "\n";
      if (end == std::string_view::npos)
        break;
      help.remove_prefix(end + 1);
      indent.assign(kHelpColumn, ' ');
    }
  }
  text += "\nExport formats (--export FORMAT; texts in UTF-8, in the list's order):\n";
  for (const ExportFormatRow& format : kExportFormats) {
    std::string heading = "  " + std::string(format.name);
    heading.resize(kHelpColumn, ' ');
    text += heading + std::string(format.summary) + "\n";
  }
  text +=
      "\nA run warns on standard error of what --check finds: what makes the list differ from\n"
      "what was meant, or makes the run fail (a few lines of each kind, then a count); warnings\n"
      "never change the list or the exit status, except with --strict:\n";
  for (const FindingKindRow& row : kFindingKinds)
    text += "  - " + std::string(row.words) + "\n";
  text += "\n";
  text += kExitStatus;
  return text;
}

// The problem goes first, then the whole usage text, both on errors; the caller exits with
// kUsageError.
CommandLine usageError(std::ostream& errors, std::string_view problem) {
  errors << "boardlst: " << problem << "\n" << usageText();
  CommandLine command;
  command.action = CommandLine::Action::exit;
  command.exitStatus = kUsageError;
  return command;
}

// Leaves exitStatus at its default; main returns it unchanged.
CommandLine shown(std::ostream& out, const std::string& text) {
  out << text;
  CommandLine command;
  command.action = CommandLine::Action::exit;
  return command;
}

std::string inSingleQuotes(std::string_view text) {
  return "'" + std::string(text) + "'";
}

bool isInformational(std::string_view argument) {
  return argument == "-h" || argument == "--help" || argument == "--version";
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& errors) {
  CommandLine command;
  // Help or version counts only as the single argument; anywhere else it is caught as misplaced
  // below.
  if (argc == 2 && isInformational(argv[1])) {
    std::string_view first = argv[1];
    return shown(out, first == "--version" ? std::string("boardlst 2.1\n") : usageText());
  }

  bool check = false;
  bool formatGiven = false;
  bool outputGiven = false;
  // Keeps the first help or version met among other arguments. It is reported only after the scan,
  // so an unknown or malformed argument anywhere on the line is reported instead.
  const char* misplaced = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Flags may be repeated; a repeat changes nothing.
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
    if (argument == "--addresses") {
      command.addresses = true;
      continue;
    }
    if (argument == "--keep-caller-codes") {
      command.keepCallerCodes = true;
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
    // Only --export and -o/--output take a value, and each may be given once.
    bool isExport = argument == "--export";
    bool isOutput = argument == "-o" || argument == "--output";
    if (!isExport && !isOutput)
      return usageError(errors, "unknown argument " + inSingleQuotes(argument));
    if ((isExport && formatGiven) || (isOutput && outputGiven))
      return usageError(errors, std::string(argument) + " is given twice");
    // The next argument is taken as the value whatever it looks like. For example, "--export
    // --quiet" is rejected as an unknown format. A missing or empty value is an error.
    if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
      return usageError(
          errors,
          std::string(argument) + (isExport ? " needs a format: " + exportFormatNames(", ", " or ")
                                            : std::string(" needs a file name")));
    std::string_view value = argv[++i];
    if (isExport) {
      if (!exportFormatNamed(value, command.exportRequest.format))
        return usageError(errors, "unknown export format " + inSingleQuotes(value) + ": use " +
                                      exportFormatNames(", ", " or "));
      formatGiven = true;
    } else {
      // "-" means standard output and is stored as an empty name.
      command.exportRequest.outputName = value == "-" ? "" : std::string(value);
      outputGiven = true;
    }
  }
  // Help and version stand alone.
  if (misplaced != nullptr)
    return usageError(errors, inSingleQuotes(misplaced) + " takes no other argument");
  // These checks run in this order, so when several apply, only the first message is shown.
  if (outputGiven && !formatGiven)
    return usageError(errors, "-o and --output go with --export " + exportFormatNames("|", "|"));
  // With an export, only --quiet and --keep-caller-codes may also be given; main copies
  // keepCallerCodes into the request.
  if (formatGiven && (check || command.strict || command.addresses || command.inPlace))
    return usageError(errors,
                      "--export goes without --check, --strict, --addresses and --in-place");
  if (check && command.inPlace)
    return usageError(errors, "--check changes no list, so --in-place goes without it");
  if (check && command.strict)
    return usageError(errors, "--check changes no list, so --strict goes without it");
  // With neither --export nor --check, action keeps its default, which main takes as the list run.
  if (formatGiven)
    command.action = CommandLine::Action::exportBoards;
  else if (check)
    command.action = CommandLine::Action::check;
  return command;
}

}  // namespace boardlst
