// The export's front door: reads the configuration and the answer files exactly as a run does,
// with the list itself switched off, and hands every board the list would show, in its order, to
// the chosen format.
#pragma once

#include <iosfwd>

#include "run/export_request.h"

namespace boardlst {

class FileSystem;

// Exit statuses: 0 when the export is complete; 1 when it is not (the flag names are too long,
// memory ran out, or the file could not be written), with the reason on errors.
int exportBoards(FileSystem& fileSystem, const ExportRequest& request, std::ostream& out,
                 std::ostream& errors);

}  // namespace boardlst
