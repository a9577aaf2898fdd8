// A host board with several nodes keeps one answer file per node. Their names share the
// configured name's directory and first nine characters and end in the three-digit node number:
// ANSWER05.001 is followed by ANSWER05.002, ANSWER05.003, ...
#pragma once

#include <string>
#include <string_view>

namespace boardlst {

struct AnswerIntake;

// The node whose answer file is being read, and that file's name (empty when the node number
// cannot form one).
struct NodeFile {
  int number = 1;
  std::string path;
};

// The first node whose number three digits cannot hold: from here on a node has no answer file.
inline constexpr int kFirstNodeWithoutFile = 1000;

// The three digits that end node n's file name, for n below kFirstNodeWithoutFile.
std::string nodeText(int nodeNumber);

// Node n's answer file: the directory part of the configured path, the first nine characters of
// its file-name part, then nodeText. Empty from kFirstNodeWithoutFile on: such a node is passed
// over as a missing one, never read again from another node's file.
std::string nodeFileName(std::string_view configuredPath, int nodeNumber);

// The file-name part of a path: everything after its last separator ("/"; on Windows a backslash
// too).
std::string_view fileNamePart(std::string_view path);

// The node step at the end of every answer file: moves node on to the next node, opens its file
// and shows the node line. False, with nothing done, when every node's file has been read.
bool nextNodeFile(const AnswerIntake& intake, NodeFile& node);

}  // namespace boardlst
