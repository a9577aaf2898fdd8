// The viewer's command line.
#include "view_options.h"

namespace boardlst_view {

// Returns one string literal: --help shows it on standard output, and each usage error shows it on
// standard error after the message.
std::string_view usageText() {
  return "Usage: boardlst-view [OPTION]... [FILE]\n"
         "Shows a board list file (default boardlst.lst) as the host board's callers see it.\n"
         "\n"
         "  --ansi         colours for a terminal (the default when the output is a terminal)\n"
         "  --plain        text without colours (the default otherwise)\n"
         "  --html         a standalone web page\n"
         "  --png FILE     a picture in the PC's font and colours, written to FILE\n"
         "  --pages        with --png: one picture a screen, FILE-1.png, FILE-2.png, ...\n"
         "  --ice          iCE colours: blinking text is shown on a bright background\n"
         "  -o, --output FILE  write to FILE instead of standard output\n"
         "  --no-pause     do not wait for a key at the list's pauses\n"
         "  --help         show this help and exit\n"
         "  --version      show the version and exit\n"
         "\n"
         "At a pause, any key goes on and q stops.\n";
}

// Walks the arguments once, left to right, so the first argument that decides the run wins. For
// example, "--colour --help" is an unknown-option error, while "--help --colour" is help. Options
// may come before or after the list file name.
Command parseCommandLine(const std::vector<std::string_view>& arguments) {
  Command command;
  ViewOptions& options = command.options;
  bool listNamed = false;
  bool optionsEnded = false;
  // Sets the error on command and returns a copy of it, so that each check can end the parse with
  // "return usageError(...)".
  auto usageError = [&command](std::string message) {
    command.kind = CommandKind::kUsageError;
    command.error = std::move(message);
    return command;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A lone "-" has size 1, so it counts as a list file name rather than an option. After "--",
    // every argument is a name, even "-x".
    if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      if (argument == "--") {
        optionsEnded = true;
      } else if (argument == "--help") {
        command.kind = CommandKind::kHelp;
        return command;
      } else if (argument == "--version") {
        command.kind = CommandKind::kVersion;
        return command;
      } else if (argument == "--ansi") {
        options.form = OutputForm::kAnsi;
      } else if (argument == "--plain") {
        options.form = OutputForm::kPlain;
      } else if (argument == "--html") {
        options.form = OutputForm::kHtml;
      } else if (argument == "--ice") {
        options.iceColours = true;
      } else if (argument == "--pages") {
        options.pages = true;
      } else if (argument == "--png" || argument.starts_with("--png=")) {
        if (argument == "--png") {
          if (i + 1 == arguments.size())
            return usageError("option '--png' needs a file name");
          options.pngPath = arguments[++i];
        } else {
          // Skips the six characters of "--png=", so "--png=a.png" gives "a.png".
          options.pngPath = argument.substr(6);
        }
        // Both "--png=" and "--png" followed by an empty argument end here.
        if (options.pngPath.empty())
          return usageError("option '--png' needs a file name");
        // This sets the form like --html does, so a later --ansi, --plain or --html replaces it
        // and pngPath is then left unused.
        options.form = OutputForm::kPng;
      } else if (argument == "--no-pause") {
        options.pause = false;
      } else if (argument == "-o" || argument == "--output" || argument.starts_with("-o") ||
                 argument.starts_with("--output=")) {
        if (argument == "-o" || argument == "--output") {
          if (i + 1 == arguments.size()) {
            return usageError("option '" + std::string(argument) + "' needs a file name");
          }
          options.outputPath = arguments[++i];
        } else {
          // When argument[1] is 'o', the "-o" prefix is skipped; otherwise the nine characters of
          // "--output=" are. For example, "-opage.html" and "--output=page.html" both give
          // "page.html".
          options.outputPath = argument.substr(argument[1] == 'o' ? 2 : 9);
        }
        if (options.outputPath.empty()) {
          return usageError("option '" + std::string(argument) + "' needs a file name");
        }
      } else {
        // Any other argument with a leading dash and at least two characters, such as "--colour",
        // ends the parse here.
        return usageError("unknown option '" + std::string(argument) + "'");
      }
    } else {
      // Only one list may be named; the second plain argument is an error, not a replacement.
      if (listNamed) {
        return usageError("more than one list file named ('" + std::string(argument) + "')");
      }
      options.listPath = argument;
      listNamed = true;
    }
  }
  // This is checked after the loop, so "--pages --png a.png" is accepted whatever the order.
  if (options.pages && options.form != OutputForm::kPng)
    return usageError("option '--pages' is for pictures: use it with --png FILE");
  return command;
}

}  // namespace boardlst_view
