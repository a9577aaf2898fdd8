// The dry file system; see dry_file_system.h.
#include "check/dry_file_system.h"

namespace boardlst {

// Only the in-memory list of that name is forgotten; the real file stays, and a name never written
// still succeeds.
Status DryFileSystem::remove(const std::string& name) {
  written_.erase(name);
  return Status::success();
}

Status DryFileSystem::openForReading(const std::string& name, std::unique_ptr<InputFile>& file) {
  return real_.openForReading(name, file);
}

// Opening a name again hands out the same CountedList, so later writes continue it. The map and
// the file share ownership, so what the file wrote stays visible through written() after the file
// is closed.
Status DryFileSystem::openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) {
  std::shared_ptr<CountedList>& list = written_[name];
  if (!list)
    list = std::make_shared<CountedList>();
  file = std::make_unique<CountedListFile>(list);
  return Status::success();
}

Status DryFileSystem::makeEmpty(const std::string& name) {
  written_.erase(name);
  return Status::success();
}

Status DryFileSystem::listCaseVariants(const std::string& name,
                                       std::vector<std::string>& variants) {
  return real_.listCaseVariants(name, variants);
}

Status DryFileSystem::inspect(const std::string& name, FileFacts& facts) {
  return real_.inspect(name, facts);
}

// A fixed name beside the target, emptied first so that an earlier in-memory list under that name
// is not continued.
Status DryFileSystem::createTemporary(const std::string& beside, std::string& temporaryName,
                                      std::unique_ptr<UpdateFile>& file) {
  temporaryName = beside + ".dry";
  written_.erase(temporaryName);
  return openForUpdate(temporaryName, file);
}

Status DryFileSystem::copyPermissions(const std::string& /*from*/, const std::string& /*to*/) {
  return Status::success();
}

// Moves the counted bytes to the new name in memory, replacing any list already held there; a name
// the run never wrote fails as notFound without looking at the real disk.
Status DryFileSystem::replace(const std::string& from, const std::string& to) {
  auto found = written_.find(from);
  if (found == written_.end())
    return Status::failure(Status::Code::notFound, "No such file or directory");
  std::shared_ptr<CountedList> list = found->second;
  written_.erase(found);
  written_[to] = std::move(list);
  return Status::success();
}

// Gives the first name in name order, or "" when the run wrote nothing; written() returns a copy
// of that same entry.
std::string DryFileSystem::writtenName() const {
  return written_.empty() ? std::string() : written_.begin()->first;
}

CountedList DryFileSystem::written() const {
  return written_.empty() ? CountedList() : *written_.begin()->second;
}

}  // namespace boardlst
