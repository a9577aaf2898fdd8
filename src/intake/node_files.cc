// The node file sequence; see node_files.h.
#include "intake/node_files.h"

#include "base/console.h"
#include "base/run_observer.h"
#include "base/text.h"
#include "base/text_reader.h"
#include "common/path_separators.h"
#include "config/settings.h"
#include "intake/answer_reader.h"

namespace boardlst {
namespace {
// Names and steps through the answer files of a multi-node host board: nodeFileName joins the
// configured directory, nine characters of its name and the three-digit node number, and
// nextNodeFile closes the last file, opens the next and shows the node line.
constexpr int kNodeLineRow = 13;
constexpr std::size_t kNameStemLength = 9;
}  // namespace

std::string nodeText(int nodeNumber) {
  std::string digits = decimalDigits(nodeNumber);
  // Pads to three digits: node 5 gives "005", node 42 gives "042".
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

std::string_view fileNamePart(std::string_view path) {
  std::size_t slash = path.find_last_of(kPathSeparators);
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

bool nextNodeFile(const AnswerIntake& intake, NodeFile& node) {
  const Settings& settings = intake.settings;
  // Checked before the increment, so node.number never passes nodeCount.
  if (node.number >= settings.nodeCount)
    return false;
  ++node.number;
  node.path = nodeFileName(settings.answerPath, node.number);
  // Closed before any open, so a node without a name (from 1000 on) reads nothing instead of the
  // last node's file.
  intake.answerFile.close();
  if (!node.path.empty())
    intake.answerFile.open(intake.fileSystem, node.path);
  if (intake.observer != nullptr)
    intake.observer->answerFileOpened(node.number, node.path, intake.answerFile);
  intake.console.moveCursor(kNodeLineRow, 1);
  intake.console.showLine("Multi-Node System!  Adding Node #" + decimalDigits(node.number));
  return true;
}

}  // namespace boardlst
