// What a run warns of on standard error, one row for each kind of warning, in words for --help
// and the documents (a test holds the README and the manual page to this table). These are the
// findings of --check that a run prints too, and the ones --strict refuses to publish with.
#pragma once

#include <string_view>

namespace boardlst {

inline constexpr std::string_view kRunWarnings[] = {
    "boardlst.cfg missing or unreadable",
    "boardlst.cfg shorter than 23 lines",
    "boardlst.cfg or an answer file saved with LF-only line ends",
    "no answer file found for any node (or none named)",
    "an answer file found only under other capitals",
    "a file with several other-cased names and none exact",
    "a sort letter that names no column",
    "answers that held callers' codes, taken out",
};

}  // namespace boardlst
