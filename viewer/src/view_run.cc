// One run of the viewer: read the list, choose the form, write it.
#include "view_run.h"

#include <cstdlib>

#include "ansi_form.h"
#include "common/path_separators.h"
#include "html_form.h"
#include "plain_form.h"
#include "png_form.h"
#include "sauce_record.h"
#include "screen_model.h"
#include "view_options.h"

#ifndef BOARDLST_VIEW_VERSION
// A build that defines BOARDLST_VIEW_VERSION replaces this text; --version prints whichever is in
// force.
#define BOARDLST_VIEW_VERSION "2.1"
#endif

namespace boardlst_view {
namespace {

// Keeps the text after the last separator. For example, "lists/board.lst" gives "board.lst", which
// is the name handed to the HTML form. A path with no separator is returned whole.
std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of(boardlst::kPathSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "list.png" and 2 give "list-2.png".
std::string pagePath(const std::string& path, size_t number) {
  const std::string suffix = "-" + std::to_string(number);
  // Needs more than the four characters of ".png", so "list.png" and 2 give "list-2.png", while
  // ".png" alone gives ".png-2" and "list" with 3 gives "list-3".
  if (path.size() > 4 && path.ends_with(".png"))
    return path.substr(0, path.size() - 4) + suffix + ".png";
  return path + suffix;
}

// Draws screens first up to, but not including, end into one PNG. It reports any failure itself on
// standard error and returns false.
bool writePicture(const ScreenModel& model, size_t first, size_t end, const std::string& path,
                  ViewerSystem& system) {
  Picture picture;
  const Status drawn = drawPicture(model, first, end, picture);
  if (!drawn.ok()) {
    system.showError(std::string(kProgram) + ": cannot draw '" + path + "': " + drawn.reason +
                     "\n");
    return false;
  }
  Status status;
  std::unique_ptr<OutputStream> file = system.createOutputFile(path, status);
  // The write happens only when the file opened, and finish only when the write succeeded. A
  // failed write therefore never reaches finish, and an old file at path stays as it was.
  if (file != nullptr)
    status = file->write(picture.png);
  if (file != nullptr && status.ok())
    status = file->finish();
  if (!status.ok()) {
    system.showError(std::string(kProgram) + ": cannot write '" + path + "': " + status.reason +
                     "\n");
    return false;
  }
  // Rows past kMostPictureRows are only warned about; the picture was still written, so the result
  // stays true.
  if (picture.rowsLeftOut > 0) {
    system.showError(std::string(kProgram) + ": '" + path + "' shows the first " +
                     std::to_string(kMostPictureRows) + " rows; the " +
                     std::to_string(picture.rowsLeftOut) +
                     " after them are left out (--pages draws one picture a screen)\n");
  }
  return true;
}

int writePictures(const ViewOptions& options, const ScreenModel& model, ViewerSystem& system) {
  // Without --pages, one picture holds every screen and is written to pngPath itself, not to a
  // numbered name.
  if (!options.pages)
    return writePicture(model, 0, model.screens.size(), options.pngPath, system) ? kExitOk
                                                                                 : kExitFailed;
  size_t number = 0;
  for (size_t s = 0; s < model.screens.size(); ++s) {
    // An empty screen is skipped unless it is the last screen and nothing has been written yet. A
    // list made only of empty screens therefore still gives one picture, "-1".
    if (model.screens[s].rowCount() == 0 && (number > 0 || s + 1 < model.screens.size()))
      continue;  // a screen cleared before anything was written to it
    // Only written pictures take a number, so the names run 1, 2, 3 with no gaps. The first
    // failure stops the rest.
    if (!writePicture(model, s, s + 1, pagePath(options.pngPath, ++number), system))
      return kExitFailed;
  }
  return kExitOk;
}

int writeView(const ViewOptions& options, const ScreenModel& model, ViewerSystem& system) {
  if (options.form == OutputForm::kPng)
    return writePictures(options, model, system);
  std::unique_ptr<OutputStream> file;
  OutputStream* out = &system.standardOutput();
  // The output file is opened before the form is chosen, so a file that cannot be opened means
  // nothing is rendered at all.
  if (!options.outputPath.empty()) {
    Status opened;
    file = system.createOutputFile(options.outputPath, opened);
    if (file == nullptr) {
      system.showError(std::string(kProgram) + ": cannot write '" + options.outputPath +
                       "': " + opened.reason + "\n");
      return kExitFailed;
    }
    out = file.get();
  }
  // Only standard output can count as a terminal. With -o, the default form is plain and no pause
  // is ever prepared.
  const bool toTerminal = options.outputPath.empty() && system.standardOutputIsTerminal();
  OutputForm form = options.form;
  if (form == OutputForm::kChosenByOutput) {
    form = toTerminal ? OutputForm::kAnsi : OutputForm::kPlain;
  }

  Status written;
  FormEnd end = FormEnd::kDone;
  if (form == OutputForm::kHtml) {
    written = writeHtmlForm(model, baseName(options.listPath), *out);
    end = written.ok() ? FormEnd::kDone : FormEnd::kWriteFailed;
  } else {
    const bool ansi = form == OutputForm::kAnsi;
    // A pause needs someone watching: a terminal to show the list on and one to type on.
    PauseKey* key = toTerminal ? system.prepareTerminal(ansi, options.pause) : nullptr;
    end = ansi ? writeAnsiForm(model, *out, key, written, system.terminalTakesTrueColour())
               : writePlainForm(model, *out, key, written);
  }
  // Finish runs only after a form that did not fail; after a failed write it is skipped, which
  // leaves the old output file in place.
  if (end != FormEnd::kWriteFailed && file != nullptr) {
    written = file->finish();
    if (!written.ok())
      end = FormEnd::kWriteFailed;
  }
  if (end == FormEnd::kWriteFailed) {
    // An empty reason (a closed pipe) gives exit status 1 without a message.
    if (!written.reason.empty()) {
      system.showError(std::string(kProgram) + ": cannot write the view: " + written.reason + "\n");
    }
    return kExitFailed;
  }
  // A run the reader stopped at a pause also ends with kExitOk.
  return kExitOk;
}

}  // namespace

// Only the exact values "truecolor" and "24bit" count. An unset variable, or any other value,
// means the ANSI form uses the nearest of the sixteen colours.
bool ViewerSystem::terminalTakesTrueColour() {
  const char* colourTerm = std::getenv("COLORTERM");
  if (colourTerm == nullptr)
    return false;
  const std::string_view value = colourTerm;
  return value == "truecolor" || value == "24bit";
}

int runViewer(const std::vector<std::string_view>& arguments, ViewerSystem& system) {
  const Command command = parseCommandLine(arguments);
  switch (command.kind) {
    // Help and version go to standard output with status 0; nothing is read.
    case CommandKind::kHelp: system.showUsage(usageText()); return kExitOk;
    case CommandKind::kVersion:
      system.showUsage(std::string(kProgram) + " " + BOARDLST_VIEW_VERSION + "\n");
      return kExitOk;
    case CommandKind::kUsageError:
      // The message and then the whole usage text go to standard error, and the status is 2, which
      // differs from the 1 of a failed read or write.
      system.showError(std::string(kProgram) + ": " + command.error + "\n");
      system.showError(usageText());
      return kExitUsage;
    case CommandKind::kView: break;
  }

  std::string bytes;
  const Status read = system.readListFile(command.options.listPath, bytes);
  if (!read.ok()) {
    system.showError(std::string(kProgram) + ": cannot read '" + command.options.listPath +
                     "': " + read.reason + "\n");
    return kExitFailed;
  }
  // An art file's SAUCE record is no part of the picture; it may ask for iCE colours.
  const SauceRecord sauce = takeSauceRecord(bytes);
  // iCE colours are on when either the command line or the SAUCE record asks for them; neither can
  // switch off what the other asked for.
  const ModelOptions modelOptions{command.options.iceColours || sauce.iceColours};
  return writeView(command.options, buildScreenModel(bytes, modelOptions), system);
}

}  // namespace boardlst_view
