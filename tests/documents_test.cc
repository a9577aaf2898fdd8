// The documents an operator reads (README.md, the manual page, the Windows README) against the
// program's own tables: every option, export format and warning, and the answer file's tags with
// their fields and widths. A row added to a table and missing from a document fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "intake/answer_tags.h"
#include "run/command_line.h"
#include "run/export_formats.h"
#include "run/option_table.h"
#include "run/run_warnings.h"

namespace boardlst {
namespace {

const std::filesystem::path kSourceDir = BOARDLST_SOURCE_DIR;

// Runs of blanks and line ends become one blank, so a phrase may be wrapped in the document.
std::string collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!blank)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  return out;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The manual page as man shows it, without hyphenation and on long lines.
std::string renderedManual() {
  std::string command = "groff -man -Tascii -rHY=0 -rLL=250n -P-cbou '" +
                        (kSourceDir / "doc/boardlst.1").string() + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  if (pipe == nullptr)
    return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    text.append(buffer, n);
  pclose(pipe);
  return text;
}

std::string helpText() {
  const char* argv[] = {"boardlst", "--help"};
  std::ostringstream out, errors;
  readCommandLine(2, argv, out, errors);
  return out.str();
}

struct Document {
  std::string name;
  std::string text;  // collapsed
};

std::vector<Document> operatorDocuments() {
  return {{"--help", collapsed(helpText())},
          {"README.md", collapsed(fileText(kSourceDir / "README.md"))},
          {"boardlst(1)", collapsed(renderedManual())}};
}

void expectIn(const Document& document, const std::string& phrase) {
  EXPECT_NE(document.text.find(phrase), std::string::npos)
      << document.name << " does not say \"" << phrase << "\"";
}

TEST(Documents, NameEveryOptionExportFormatAndWarning) {
  for (const Document& document : operatorDocuments()) {
    ASSERT_GT(document.text.size(), 1000u) << document.name;
    for (const OptionRow& option : kOptions) {
      expectIn(document, std::string(option.longName));
      if (!option.shortName.empty())
        expectIn(document, std::string(option.shortName));
    }
    for (const ExportFormatRow& format : kExportFormats) {
      expectIn(document, std::string(format.name));
      expectIn(document, std::string(format.summary));
    }
    for (const FindingKindRow& row : kFindingKinds)
      expectIn(document, std::string(row.words));
  }
  // The Windows README lists the warnings, for the nightly batch file's exit code 1.
  Document windows = {"packaging/windows/README.txt",
                      collapsed(fileText(kSourceDir / "packaging/windows/README.txt"))};
  for (const FindingKindRow& row : kFindingKinds)
    expectIn(windows, std::string(row.words));
  expectIn(windows, "--strict");
}

// Each tag's row, as the manual page and the Windows README set it: tag, field, width.
TEST(Documents, AnswerFileTablesAreTheReadersTable) {
  std::vector<Document> documents = {
      {"boardlst(1)", collapsed(renderedManual())},
      {"packaging/windows/README.txt",
       collapsed(fileText(kSourceDir / "packaging/windows/README.txt"))}};
  for (const Document& document : documents) {
    for (const AnswerTag& tag : kAnswerTags)
      expectIn(document, std::string(tag.tag) + " " + std::string(tag.meaning) + " " +
                             std::to_string(answerTagWidth(tag)));
    expectIn(document, "column " + std::to_string(kAnswerColumn));
  }
  // The README points to the manual page's section.
  expectIn({"README.md", fileText(kSourceDir / "README.md")}, "ANSWER FILES");
}

}  // namespace
}  // namespace boardlst
