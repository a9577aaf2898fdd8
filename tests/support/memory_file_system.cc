// The in-memory file system; see memory_file_system.h.
#include "support/memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "base/memory_update_file.h"

#include "base/dos_names.h"

namespace boardlst::testing {
namespace {

// Both helpers build the statuses the methods below return: a missing name gives the not-found
// code, and a name held as a directory gives the general failure code with its own message.
Status notFound() {
  return Status::failure(Status::Code::notFound, "No such file or directory");
}
Status isDirectory() {
  return Status::failure(Status::Code::failed, "Is a directory");
}

// Reads from the same shared string the file system keeps under the name. makeEmpty clears that
// string in place, so the handle sees the change at once. write() puts a new string under the name
// instead, so a handle opened before keeps the old bytes, also after the name is removed.
class MemoryInputFile : public InputFile {
 public:
  MemoryInputFile(std::shared_ptr<std::string> bytes, std::size_t chunk)
      : bytes_(std::move(bytes)), chunk_(chunk) {}
  Status read(char* buffer, std::size_t size, std::size_t& got) override {
    // position_ can lie past the end when the string was shortened after opening (for example by
    // makeEmpty), so left is held at 0 rather than wrapping around.
    std::size_t left = position_ < bytes_->size() ? bytes_->size() - position_ : 0;
    got = std::min(size, left);
    // With a chunk of 4 and a request of 10 bytes with 10 bytes left, got is 4, so readers must
    // loop. A got of 0 with success means the end of the file.
    if (chunk_ > 0)
      got = std::min(got, chunk_);
    if (got > 0)
      std::memcpy(buffer, bytes_->data() + position_, got);
    position_ += got;
    return Status::success();
  }

 private:
  std::shared_ptr<std::string> bytes_;
  // 0 means no limit beyond the size asked for.
  std::size_t chunk_;
  std::size_t position_ = 0;
};

}  // namespace

// Replaces the shared string rather than changing it in place, so input handles already open keep
// the earlier bytes.
void MemoryFileSystem::write(const std::string& name, std::string bytes) {
  files_[name] = std::make_shared<std::string>(std::move(bytes));
}

std::string MemoryFileSystem::read(const std::string& name) const {
  auto found = files_.find(name);
  return found == files_.end() ? std::string() : *found->second;
}

bool MemoryFileSystem::exists(const std::string& name) const {
  return files_.count(name) > 0 || directories_.count(name) > 0;
}

// The file entry is dropped first, so a name is not both a file and a directory.
void MemoryFileSystem::makeDirectory(const std::string& name) {
  files_.erase(name);
  directories_.insert(name);
}

Status MemoryFileSystem::remove(const std::string& name) {
  if (directories_.count(name) > 0)
    return isDirectory();
  if (files_.erase(name) == 0)
    return notFound();
  return Status::success();
}

Status MemoryFileSystem::openForReading(const std::string& name, std::unique_ptr<InputFile>& file) {
  if (directories_.count(name) > 0)
    return isDirectory();
  auto found = files_.find(name);
  // An empty name is not found, even if an entry was stored under the empty string.
  if (name.empty() || found == files_.end())
    return notFound();
  file = std::make_unique<MemoryInputFile>(found->second, readChunk_);
  return Status::success();
}

Status MemoryFileSystem::openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) {
  if (name.empty())
    return notFound();
  if (directories_.count(name) > 0)
    return isDirectory();
  // operator[] inserts a null pointer for a new name, which is then replaced by an empty string,
  // so opening for update creates the file. An existing file keeps its bytes, and the handle
  // shares them.
  std::shared_ptr<std::string>& bytes = files_[name];
  if (!bytes)
    bytes = std::make_shared<std::string>();
  file = std::make_unique<MemoryUpdateFile>(bytes);
  return Status::success();
}

Status MemoryFileSystem::makeEmpty(const std::string& name) {
  if (directories_.count(name) > 0)
    return isDirectory();
  auto found = files_.find(name);
  if (found == files_.end())
    return notFound();
  // Clears the shared string in place, so every open handle sees the file as empty.
  found->second->clear();
  return Status::success();
}

std::set<std::string> MemoryFileSystem::fileNames() const {
  std::set<std::string> names;
  for (const auto& [name, bytes] : files_)
    names.insert(name);
  return names;
}

// Always succeeds. facts is reset first, so fields not set here keep their defaults, and exists is
// true for directories too.
Status MemoryFileSystem::inspect(const std::string& name, FileFacts& facts) {
  facts = FileFacts{};
  facts.target = name;
  facts.exists = exists(name);
  facts.readOnly = readOnly_.count(name) > 0;
  return Status::success();
}

Status MemoryFileSystem::createTemporary(const std::string& beside, std::string& temporaryName,
                                         std::unique_ptr<UpdateFile>& file) {
  std::string name;
  // With beside "list.lst", the first try is ".list.lst.1" followed by the suffix. The counter
  // keeps growing across calls, and names already taken are skipped.
  do
    name = "." + beside + "." + std::to_string(++temporaries_) + std::string(kTemporarySuffix);
  while (exists(name));
  temporaryName = name;
  return openForUpdate(name, file);
}

Status MemoryFileSystem::copyPermissions(const std::string& from, const std::string& to) {
  if (readOnly_.count(from) > 0)
    readOnly_.insert(to);
  return Status::success();
}

// The target's entry takes the source's shared string, so handles on the old target keep the old
// bytes. The read-only mark follows the source: if from was read-only, to becomes read-only;
// otherwise any mark on to is dropped.
Status MemoryFileSystem::replace(const std::string& from, const std::string& to) {
  if (directories_.count(to) > 0)
    return isDirectory();
  auto found = files_.find(from);
  if (found == files_.end())
    return notFound();
  files_[to] = found->second;
  files_.erase(found);
  if (readOnly_.erase(from) == 0)
    readOnly_.erase(to);
  else
    readOnly_.insert(to);
  return Status::success();
}

// Succeeds without handing out a lock; the lock pointer is not assigned.
Status MemoryFileSystem::lockDirectory(const std::string&, int, std::unique_ptr<FileLock>&) {
  return Status::success();
}

// Drops every file named like a temporary for this beside name, whatever its counter. temporaries_
// is left as it is, so later names do not repeat earlier ones.
void MemoryFileSystem::removeStaleTemporaries(const std::string& beside) {
  std::string prefix = "." + beside + ".";
  std::erase_if(files_, [&](const auto& file) {
    return file.first.starts_with(prefix) && file.first.ends_with(kTemporarySuffix);
  });
}

Status MemoryFileSystem::listCaseVariants(const std::string& name,
                                          std::vector<std::string>& variants) {
  variants.clear();
  std::size_t slash = name.rfind('/');
  std::size_t stem = slash == std::string::npos ? 0 : slash + 1;
  // stem is the index just after the last slash. An entry matches when it has the same length, the
  // same directory part byte for byte, no slash after stem, and a last part equal when ASCII case
  // is ignored. For "d/List.lst", "d/LIST.LST" matches, but "D/list.lst" and "d/x/ab.lst" do not.
  auto sameDirectoryAndName = [&](const std::string& entry) {
    return entry.size() == name.size() && entry.compare(0, stem, name, 0, stem) == 0 &&
           entry.find('/', stem) == std::string::npos &&
           sameIgnoringAsciiCase(std::string_view(entry).substr(stem),
                                 std::string_view(name).substr(stem));
  };
  // Files come first in name order, then directories. The name itself is included when it exists.
  for (const auto& [entry, bytes] : files_) {
    if (sameDirectoryAndName(entry))
      variants.push_back(entry);
  }
  for (const std::string& entry : directories_) {
    if (sameDirectoryAndName(entry))
      variants.push_back(entry);
  }
  return Status::success();
}

}  // namespace boardlst::testing
