// Whether a run could put its list in place here: the directory lock free, the old list not
// read-only, a new file creatable beside it. The check asks before it reports, so "Findings:
// none" is never said in a directory where the run cannot publish.
#pragma once

#include <string>

namespace boardlst {

class FileSystem;

// Why a run could not publish listName now, or "" when it could. Takes no lock that it keeps and
// leaves no file behind (the file it creates to try is removed at once).
std::string publishingProblem(FileSystem& fileSystem, const std::string& listName);

}  // namespace boardlst
