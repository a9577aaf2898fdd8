// The viewer's command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boardlst_view {

enum class OutputForm {
  kChosenByOutput,  // ANSI on a terminal, plain otherwise
  kAnsi,
  kPlain,
  kHtml,
  kPng,  // a picture, written to pngPath
};

struct ViewOptions {
  OutputForm form = OutputForm::kChosenByOutput;
  bool pause = true;
  bool iceColours = false;  // blink is a bright background
  bool pages = false;       // one picture a screen
  std::string pngPath;
  std::string listPath = "boardlst.lst";
  std::string outputPath;  // empty: standard output
};

enum class CommandKind { kView, kHelp, kVersion, kUsageError };

struct Command {
  CommandKind kind = CommandKind::kView;
  ViewOptions options;
  std::string error;  // kUsageError: what was wrong
};

// Reads the arguments after the program name. When a form is named twice, the last one counts.
Command parseCommandLine(const std::vector<std::string_view>& arguments);

std::string_view usageText();

}  // namespace boardlst_view
