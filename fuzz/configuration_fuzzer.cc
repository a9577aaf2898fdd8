// The configuration reader on any boardlst.cfg: every setting stays within what the rest of the
// program relies on.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/configuration_reader.h"
#include "fuzz_check.h"
#include "output/list_header.h"
#include "run/run_state.h"
#include "support/memory_file_system.h"
#include "support/recording_console.h"

namespace {

// An empty code counts as valid; otherwise it needs at least three bytes, an "@0" start and a
// closing '@', so "@0B@" passes and "@0@" passes too.
bool isColourCode(const std::string& code) {
  if (code.empty())
    return true;
  return code.size() >= 3 && code.compare(0, 2, "@0") == 0 && code.back() == '@';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  boardlst::testing::MemoryFileSystem fileSystem;
  fileSystem.write("boardlst.cfg", std::string(reinterpret_cast<const char*>(data), size));
  boardlst::testing::RecordingConsole console;
  boardlst::RunState run(fileSystem, console);
  // The settings are read from the in-memory boardlst.cfg through the run's own file system,
  // config file and observer.
  run.settings = boardlst::readConfiguration(run.fileSystem, run.configFile, run.observer);
  const boardlst::Settings& settings = run.settings;

  FUZZ_CHECK(settings.customTitle.size() <= 28);
  FUZZ_CHECK(settings.customTitleSet || settings.customTitle.empty());
  for (std::size_t flag = 0; flag < 4; ++flag) {
    const std::string& letter = settings.flagLetters[flag];
    FUZZ_CHECK(letter.size() <= 1);
    // Each letter must be the first byte of its flag name, so an empty name needs an empty letter.
    FUZZ_CHECK(letter == settings.flagNames[flag].substr(0, 1));
  }
  FUZZ_CHECK(settings.flagLetterHeader.size() <= 10);
  FUZZ_CHECK(settings.infoLineCount >= 0 && settings.infoLineCount <= 4);
  // With no info lines, no info colour may be kept.
  FUZZ_CHECK(settings.infoLineCount > 0 || settings.infoColour.empty());
  for (const std::string* code :
       {&settings.ruleColour, &settings.titleColour, &settings.legendColour, &settings.headerColour,
        &settings.rowColourA, &settings.rowColourB, &settings.infoColour})
    FUZZ_CHECK(isColourCode(*code));
  FUZZ_CHECK(settings.sortKey >= boardlst::noSortKey && settings.sortKey <= boardlst::byFlag4);
  // The key name is empty exactly when no sort key is chosen.
  FUZZ_CHECK((settings.sortKey == boardlst::noSortKey) == settings.sortKeyName.empty());
  FUZZ_CHECK(settings.adsEnabled || settings.adCount.empty());
  // Page row counts may be non-zero only when headers repeat.
  FUZZ_CHECK(settings.repeatHeaders || (settings.firstPageRows == 0 && settings.pageRows == 0));
  FUZZ_CHECK(boardlst::ruleLine(settings).size() == boardlst::kListWidth);

  std::size_t names = 0;
  for (const std::string& name : settings.flagNames)
    names += name.size();
  // The names must fit exactly when they total at most 34 bytes: names of 10, 10, 10 and 5 bytes
  // (35) must not fit.
  FUZZ_CHECK(boardlst::flagNamesFit(settings) == (names <= 34));
  return 0;
}
