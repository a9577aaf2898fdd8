// The viewer's command line.
#include "view_options.h"

#include <gtest/gtest.h>

namespace boardlst_view {
namespace {

// Flattens a parsed Command into one line so each table row can compare it with a string; the
// help, version and error kinds return early, and only kView goes on to print its options.
std::string describe(const Command& command) {
  switch (command.kind) {
    case CommandKind::kHelp: return "help";
    case CommandKind::kVersion: return "version";
    case CommandKind::kUsageError: return "error: " + command.error;
    case CommandKind::kView: break;
  }
  const ViewOptions& o = command.options;
  // Indexed by the numeric value of form, so the names must stay in the enumerators' order;
  // iceColours, pages and a non-empty pngPath add words only when set, e.g. --png=l.png --pages
  // --ice gives 'png pause list=boardlst.lst out= ice pages png=l.png'.
  const char* forms[] = {"auto", "ansi", "plain", "html", "png"};
  return std::string(forms[static_cast<int>(o.form)]) + (o.pause ? " pause" : " no-pause") +
         " list=" + o.listPath + " out=" + o.outputPath + (o.iceColours ? " ice" : "") +
         (o.pages ? " pages" : "") + (o.pngPath.empty() ? "" : " png=" + o.pngPath);
}

// Each row pairs an argument list with its expected description; rows cover the default list name
// boardlst.lst, a later form flag overriding an earlier one, '--' ending options, whichever of
// help or a bad option comes first winning, and the missing-file-name errors.
TEST(ViewOptionsTest, Table) {
  const struct {
    std::vector<std::string_view> arguments;
    const char* expected;
  } cases[] = {
      {{}, "auto pause list=boardlst.lst out="},
      {{"my.lst"}, "auto pause list=my.lst out="},
      {{"--html", "-o", "page.html", "x.lst"}, "html pause list=x.lst out=page.html"},
      {{"--output=page.html", "--html"}, "html pause list=boardlst.lst out=page.html"},
      {{"--output", "p"}, "auto pause list=boardlst.lst out=p"},
      {{"-op.html"}, "auto pause list=boardlst.lst out=p.html"},
      {{"--ansi", "--plain"}, "plain pause list=boardlst.lst out="},
      {{"--no-pause", "--ansi"}, "ansi no-pause list=boardlst.lst out="},
      {{"--", "--html"}, "auto pause list=--html out="},
      {{"-"}, "auto pause list=- out="},
      {{"--help", "--bogus"}, "help"},
      {{"--version"}, "version"},
      {{"--bogus"}, "error: unknown option '--bogus'"},
      {{"-x", "--help"}, "error: unknown option '-x'"},
      {{"-o"}, "error: option '-o' needs a file name"},
      {{"--output="}, "error: option '--output=' needs a file name"},
      {{"a.lst", "b.lst"}, "error: more than one list file named ('b.lst')"},
      {{"--png", "l.png", "x.lst"}, "png pause list=x.lst out= png=l.png"},
      {{"--png=l.png", "--pages", "--ice"}, "png pause list=boardlst.lst out= ice pages png=l.png"},
      {{"--ice", "--html"}, "html pause list=boardlst.lst out= ice"},
      {{"--png"}, "error: option '--png' needs a file name"},
      {{"--png="}, "error: option '--png' needs a file name"},
      {{"--pages", "--html"}, "error: option '--pages' is for pictures: use it with --png FILE"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (auto a : c.arguments)
      shown += std::string(a) + " ";
    // The joined arguments are printed only when a row fails, to show which row it was.
    EXPECT_EQ(describe(parseCommandLine(c.arguments)), c.expected) << shown;
  }
}

}  // namespace
}  // namespace boardlst_view
