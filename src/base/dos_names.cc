// DOS name matching; see dos_names.h.
#include "base/dos_names.h"

namespace boardlst {
namespace {

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// The sizes are compared first. Only ASCII letters are folded, and bytes above 127 must match
// exactly.
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i]))
      return false;
  }
  return true;
}

namespace {

// The key of byLowerName; folding only ASCII keeps it in step with sameIgnoringAsciiCase().
std::string lowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = lowerAscii(c);
  return lower;
}

// The match for name among entries (the other-cased names of its directory, with name itself
// if it is there), or the failure to list them.
NameMatch matchAmong(const std::string& name, const Status& status,
                     const std::vector<std::string>& entries) {
  NameMatch match;
  match.name = name;
  if (!status.ok()) {
    match.kind = status.notFound() ? NameMatch::Kind::missing : NameMatch::Kind::unlisted;
    match.reason = status.reason;
    return match;
  }
  for (const std::string& entry : entries) {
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

}  // namespace

NameMatch matchIgnoringCase(FileSystem& fileSystem, const std::string& name) {
  std::vector<std::string> entries;
  Status status = fileSystem.listCaseVariants(name, entries);
  return matchAmong(name, status, entries);
}

// Listings live in a std::map, whose nodes do not move, so the pointer returned stays valid while
// later directories are added. A directory that cannot be listed at all is remembered and gives
// nullptr, so its names go one by one to listCaseVariants(). Any other failure is kept as the
// listing's status and answers every name in that directory. Each entry is stored with its
// directory part so it can be opened as is.
const FolderListings::Listing* FolderListings::listingOf(FileSystem& fileSystem,
                                                         const std::string& directoryPart) {
  if (auto found = listings_.find(directoryPart); found != listings_.end())
    return &found->second;
  if (unlistable_.count(directoryPart) > 0)
    return nullptr;
  std::vector<std::string> names;
  Status status = fileSystem.listDirectory(directoryPart, names);
  if (FileSystem::isUnsupported(status)) {
    unlistable_[directoryPart] = true;
    return nullptr;
  }
  Listing& listing = listings_[directoryPart];
  listing.status = status;
  for (std::string& entry : names)
    listing.byLowerName[lowerCased(entry)].push_back(directoryPart + entry);
  return &listing;
}

// With DOS paths a backslash also ends the directory part, so "ads\AD#1.BBS" is looked up in
// "ads\". A name ending in a separator has no file-name part and is matched name by name. A
// lower-cased name absent from the listing gets the empty kNone, which is reported as missing.
NameMatch FolderListings::match(FileSystem& fileSystem, const std::string& name) {
  std::size_t slash = name.find_last_of(fileSystem.nameRules().dosPaths ? "/\\" : "/");
  std::string directoryPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string fileName = name.substr(directoryPart.size());
  const Listing* listing = fileName.empty() ? nullptr : listingOf(fileSystem, directoryPart);
  if (listing == nullptr)
    return matchIgnoringCase(fileSystem, name);
  static const std::vector<std::string> kNone;
  auto found = listing->byLowerName.find(lowerCased(fileName));
  return matchAmong(name, listing->status,
                    found == listing->byLowerName.end() ? kNone : found->second);
}

}  // namespace boardlst
