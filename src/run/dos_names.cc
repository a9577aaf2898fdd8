// DOS name matching; see dos_names.h.
#include "run/dos_names.h"

namespace boardlst {
namespace {

// Only the letters A to Z are folded, so any other byte, including those above 127, must match
// exactly.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Names of different lengths never match, which also lets the loop index both strings safely.
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i]))
      return false;
  }
  return true;
}

NameMatch matchIgnoringCase(FileSystem& fileSystem, const std::string& name) {
  NameMatch match;
  match.name = name;
  std::vector<std::string> entries;
  Status status = fileSystem.listCaseVariants(name, entries);
  if (!status.ok()) {
    // A failed listing ends the search: a not-found status becomes missing, any other failure
    // becomes unlisted, and the system's reason is kept.
    match.kind = status.notFound() ? NameMatch::Kind::missing : NameMatch::Kind::unlisted;
    match.reason = status.reason;
    return match;
  }
  for (const std::string& entry : entries) {
    // Finding the exact name returns the name unchanged, with no variants kept.
    if (entry == name)
      return match;  // it exists after all (e.g. as something that cannot be opened)
    match.variants.push_back(entry);
  }
  if (match.variants.empty()) {
    match.kind = NameMatch::Kind::missing;
  } else if (match.variants.size() == 1) {
    match.kind = NameMatch::Kind::caseVariant;
    match.name = match.variants.front();
  } else {
    match.kind = NameMatch::Kind::ambiguous;
  }
  return match;
}

}  // namespace boardlst
