// One run of the viewer: read the list, choose the form, write it.
#include "view_run.h"

#include "ansi_form.h"
#include "html_form.h"
#include "list_document.h"
#include "plain_form.h"
#include "view_options.h"

#ifndef BOARDLST_VIEW_VERSION
#define BOARDLST_VIEW_VERSION "2.1"
#endif

namespace boardlst_view {
namespace {

constexpr std::string_view kProgram = "boardlst-view";

// Where a directory ends in a path: "/", and on Windows a backslash too.
#ifdef _WIN32
constexpr std::string_view kPathSeparators = "\\/";
#else
constexpr std::string_view kPathSeparators = "/";
#endif

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of(kPathSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int writeView(const ViewOptions& options, const ListDocument& document, ViewerSystem& system) {
  std::unique_ptr<OutputStream> file;
  OutputStream* out = &system.standardOutput();
  if (!options.outputPath.empty()) {
    Status opened;
    file = system.createOutputFile(options.outputPath, opened);
    if (file == nullptr) {
      system.showError(std::string(kProgram) + ": cannot write '" + options.outputPath +
                       "': " + opened.message + "\n");
      return kExitFailed;
    }
    out = file.get();
  }
  const bool toTerminal = options.outputPath.empty() && system.standardOutputIsTerminal();
  OutputForm form = options.form;
  if (form == OutputForm::kChosenByOutput) {
    form = toTerminal ? OutputForm::kAnsi : OutputForm::kPlain;
  }

  Status written;
  FormEnd end = FormEnd::kDone;
  if (form == OutputForm::kHtml) {
    written = writeHtmlForm(document, baseName(options.listPath), *out);
    end = written.ok ? FormEnd::kDone : FormEnd::kWriteFailed;
  } else {
    const bool ansi = form == OutputForm::kAnsi;
    // A pause needs someone watching: a terminal to show the list on and one to type on.
    PauseKey* key = toTerminal ? system.prepareTerminal(ansi, options.pause) : nullptr;
    end = ansi ? writeAnsiForm(document, *out, key, written)
               : writePlainForm(document, *out, key, written);
  }
  if (end == FormEnd::kWriteFailed) {
    if (!written.message.empty()) {
      system.showError(std::string(kProgram) + ": cannot write the view: " + written.message +
                       "\n");
    }
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int runViewer(const std::vector<std::string_view>& arguments, ViewerSystem& system) {
  const Command command = parseCommandLine(arguments);
  switch (command.kind) {
    case CommandKind::kHelp: system.showUsage(usageText()); return kExitOk;
    case CommandKind::kVersion:
      system.showUsage(std::string(kProgram) + " " + BOARDLST_VIEW_VERSION + "\n");
      return kExitOk;
    case CommandKind::kUsageError:
      system.showError(std::string(kProgram) + ": " + command.error + "\n");
      system.showError(usageText());
      return kExitUsage;
    case CommandKind::kView: break;
  }

  std::string bytes;
  const Status read = system.readListFile(command.options.listPath, bytes);
  if (!read.ok) {
    system.showError(std::string(kProgram) + ": cannot read '" + command.options.listPath +
                     "': " + read.message + "\n");
    return kExitFailed;
  }
  return writeView(command.options, parseList(bytes), system);
}

}  // namespace boardlst_view
