// Finding a file as DOS would. The host board's files come from a DOS machine in capitals
// (ANSWER05.001, AD#1.BBS) while the configuration may name them in small letters; DOS treats
// both as one name, a Linux file system does not. When no file of exactly the name exists, the
// one entry of its directory that differs only in the case of ASCII letters is taken instead.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/file_system.h"

namespace boardlst {

struct NameMatch {
  enum class Kind {
    exact,        // the name itself exists (or was never looked for under another case)
    caseVariant,  // not the name itself, but exactly one entry differing in case: name holds it
    ambiguous,    // two or more such entries and no exact one: none is taken
    missing,      // no entry of that name in any case
    unlisted,     // the directory could not be listed: taken as missing; reason says why
  };
  Kind kind = Kind::exact;
  std::string name;                   // the name to open
  std::vector<std::string> variants;  // the entries differing only in case, for ambiguous
  std::string reason;
};

// True when a and b are equal once a-z and A-Z are taken as the same letters.
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b);

// Looks for other-cased entries of name; call it when no file of exactly that name exists.
NameMatch matchIgnoringCase(FileSystem& fileSystem, const std::string& name);

// matchIgnoringCase() for a whole run: each directory is listed once, at its first missing
// name, and every later lookup in it is served from that listing, so a run with many missing
// answer or advertisement files beside many other files takes time in proportion to files plus
// names, not to their product. Files that appear during the run are not seen; the run reads
// nothing it makes itself. A file system that cannot list a directory is asked name by name.
class FolderListings {
 public:
  NameMatch match(FileSystem& fileSystem, const std::string& name);

 private:
  struct Listing {
    Status status;
    // The entries by their name in small letters.
    std::unordered_map<std::string, std::vector<std::string>> byLowerName;
  };
  const Listing* listingOf(FileSystem& fileSystem, const std::string& directoryPart);

  std::map<std::string, Listing> listings_;
  std::map<std::string, bool> unlistable_;  // directories the file system cannot list at once
};

}  // namespace boardlst
