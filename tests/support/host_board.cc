// Whole-run building blocks; see host_board.h.
#include "support/host_board.h"

#include "support/temp_dir.h"

namespace boardlst::testing {

// The 23 base lines are replaced by number from 1; a number outside 1 to 23 makes at() throw
// std::out_of_range. The lines are joined with CR LF.
std::string configWith(const std::map<int, std::string>& changes) {
  std::vector<std::string> lines = {
      "Host BBS", "ANSWER05.001", "C", "9",   "E", "B", "F", "3", "B", "N", "Off line", "Games",
      "Files",    "Adult",        "1", "205", "N", "",  "",  "0", "",  "N", "N"};
  for (const auto& [number, text] : changes)
    lines.at(static_cast<std::size_t>(number - 1)) = text;
  return crlf(lines);
}

std::vector<std::string> answerLines(const Board& board) {
  std::vector<std::string> lines = {"[Ref:009] " + board.name, "[Ref:010] " + board.phone,
                                    "[Ref:011] " + board.software, "[Ref:012] " + board.baud};
  // At most four flags are used; flag k becomes reference 13 + k, and a blank flag writes no line.
  for (std::size_t flag = 0; flag < board.flags.size() && flag < 4; ++flag) {
    if (board.flags[flag] != ' ') {
      lines.push_back("[Ref:01" + std::to_string(3 + flag) + "] " + board.flags[flag]);
    }
  }
  for (std::size_t k = 0; k < board.infos.size(); ++k) {
    // Info line k becomes the reference "02" followed by 4 + k, so the first one is 024.
    lines.push_back("[Ref:02" + std::to_string(4 + k) + "] " + board.infos[k]);
  }
  return lines;
}

std::string answerFile(const std::vector<Board>& boards) {
  std::vector<std::string> lines;
  for (const Board& board : boards) {
    // A dashed record-end line comes before each board, as the header says host boards write them.
    lines.push_back("----------------------------------------");
    for (const std::string& line : answerLines(board))
      lines.push_back(line);
  }
  return crlf(lines);
}

std::string rowOf(const std::string& name, const std::string& phone, const std::string& software,
                  const std::string& baud, const std::string& flags) {
  // Pads with blanks to the width but never cuts: a text longer than its width stays whole.
  auto padded = [](const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
  };
  std::string row =
      padded(name, 24) + "  " + phone + "  " + padded(software, 18) + "  " + padded(baud, 5);
  for (char flag : flags)
    row += flag == ' ' ? "  " : std::string("  ") + flag;
  return row;
}

std::vector<std::string> listLines(const std::string& list) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < list.size()) {
    // A final CR LF ends the loop with no empty line; a last line without CR LF is kept as it is.
    std::size_t end = list.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(list.substr(start));
      break;
    }
    lines.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> bodyLines(const std::string& list, bool textMode, bool sorted) {
  std::vector<std::string> lines = listLines(list);
  // An unsorted text list has 8 header lines and every other kind has 9; the tail is one empty
  // line plus 4 closing lines in text or 6 in coded form. For a coded list of 20 lines, 20 - 9 - 7
  // = 4 body lines remain; a list too short for both blocks gives none.
  std::size_t headerLines = (textMode && !sorted) ? 8 : 9;
  std::size_t tailLines = 1 + (textMode ? 4 : 6);
  if (lines.size() < headerLines + tailLines)
    return {};
  return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(headerLines),
                                  lines.end() - static_cast<std::ptrdiff_t>(tailLines));
}

}  // namespace boardlst::testing
