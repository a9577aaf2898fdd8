// The node file sequence; see node_files.h.
#include "intake/node_files.h"

#include "run/run_state.h"
#include "run/text.h"

namespace boardlst {
namespace {
constexpr int kNodeLineRow = 13;
constexpr std::size_t kNameStemLength = 9;
}  // namespace

std::string nodeText(int nodeNumber) {
  std::string digits = decimalDigits(nodeNumber);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

std::string_view fileNamePart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string nodeFileName(std::string_view configuredPath, int nodeNumber) {
  if (nodeNumber >= kFirstNodeWithoutFile)
    return "";
  std::string_view name = fileNamePart(configuredPath);
  std::string_view directory = configuredPath.substr(0, configuredPath.size() - name.size());
  return std::string(directory) + std::string(firstChars(name, kNameStemLength)) +
         nodeText(nodeNumber);
}

void nextNodeFile(RunState& run) {
  Settings& settings = run.settings;
  if (settings.nodeCount <= 1)
    return;
  ++run.nodeNumber;
  if (run.nodeNumber == settings.nodeCount + 1) {
    settings.nodeCount = 0;
    return;
  }
  run.nodeFilePath = nodeFileName(settings.answerPath, run.nodeNumber);
  run.answerFile.close();
  if (!run.nodeFilePath.empty())
    run.answerFile.open(run.fileSystem, run.nodeFilePath);
  if (run.observer != nullptr)
    run.observer->answerFileOpened(run);
  run.console.moveCursor(kNodeLineRow, 1);
  run.console.showLine("Multi-Node System!  Adding Node #" + decimalDigits(run.nodeNumber));
}

}  // namespace boardlst
