// Trying whether a list could be published; see publishing_probe.h.
#include "check/publishing_probe.h"

#include <memory>

#include "base/file_system.h"

namespace boardlst {

std::string publishingProblem(FileSystem& fileSystem, const std::string& listName) {
  std::unique_ptr<FileLock> lock;
  // Only a busy lock is reported; any other failure to lock falls through to the later checks
  // rather than ending the probe here.
  if (fileSystem.lockDirectory(listName, 0, lock).code == Status::Code::busy)
    return "another boardlst run holds this directory now; a run would wait up to 60 seconds "
           "for it";
  FileFacts facts;
  Status status = fileSystem.inspect(listName, facts);
  // A failed inspect or a list that does not exist yet is no problem at this step; only an
  // existing read-only list is.
  if (status.ok() && facts.exists && facts.readOnly)
    return listName + " is read-only, so a run would not replace it; make it writable";
  std::string trial;
  std::unique_ptr<UpdateFile> file;
  // When inspect succeeded and named a target (the list is a link), the trial file is made beside
  // that target; otherwise it is made beside listName itself.
  status = fileSystem.createTemporary(
      status.ok() && !facts.target.empty() ? facts.target : listName, trial, file);
  if (!status.ok())
    return "a run cannot create its new list beside " + listName + " (" + status.reason +
           "), so it could not put it in place; let the run write in this directory";
  // The trial file only has to exist to prove the point, so it is closed and removed without
  // anything written to it.
  file->close();
  fileSystem.remove(trial);
  return "";
}

}  // namespace boardlst
