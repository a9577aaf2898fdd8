// The command-line options, one row each, in the order --help lists them. --help is made from
// this table, and a test holds the README and the manual page to it, so a new option is a row
// here and its handling in readCommandLine.
#pragma once

#include <string_view>

namespace boardlst {

struct OptionRow {
  std::string_view shortName;  // "-c", or empty
  std::string_view longName;   // "--check"
  std::string_view argument;   // "FILE", or empty when the option takes none
  // What it does, for --help: lines of at most 64 characters, joined by "\n".
  std::string_view help;
};

inline constexpr OptionRow kOptions[] = {
    {"-c", "--check", "",
     "read everything as a run would, change no file, and report on\n"
     "standard output every configuration line, every answer and\n"
     "advertisement file, the totals and the findings (lines starting\n"
     "\"warning:\")"},
    {"-q", "--quiet", "", "no warnings; with --check, only the findings"},
    {"", "--strict", "",
     "for the nightly event: any warning (the same set as --check's\n"
     "findings that a run warns of, below) keeps the old list: no new\n"
     "list is written, and the exit status is 1"},
    {"", "--in-place", "",
     "when the directory takes no new file, empty the list and write\n"
     "it where it is (callers may see it unfinished, and a failed run\n"
     "leaves it cut short); without it such a run keeps the old list"},
    {"", "--addresses", "",
     "a board whose phone answer is an internet address too long for\n"
     "its column gets the whole address on a line of its own under\n"
     "its record line"},
    {"", "--keep-caller-codes", "",
     "keep callers' codes in their answers, byte for byte; any caller\n"
     "can then clear, recolour or pause every reader's screen, and\n"
     "program a reader's terminal"},
    {"", "--export", "FORMAT", "write the boards as data (formats below) instead of the list"},
    {"-o", "--output", "FILE",
     "with --export: write to FILE instead of standard output (- is\n"
     "standard output; a device is written to, never replaced)"},
    {"-h", "--help", "", "show this text and exit"},
    {"", "--version", "", "show the version and exit"},
};

}  // namespace boardlst
