// Replacing a file whole; see file_replacement.h.
#include "base/file_replacement.h"

#include <memory>

#include "base/text.h"

namespace boardlst {

// Only the first failure is kept, so the cause is not hidden by a later step such as removing the
// temporary file.
void FileReplacement::fail(const std::string& what, const Status& status) {
  if (failure_.empty()) {
    failure_ = what + ": " + status.reason;
    reason_ = status.reason;
  }
}

// The refusal is checked before anything else. The stream test comes before the odd-kind test, so
// a device that may be streamed is not refused for not being a regular file. Stale temporary files
// are removed before a new one is made.
void FileReplacement::begin() {
  Status status = fileSystem_.inspect(name_, facts_);
  if (!status.ok())
    return fail("cannot look at " + shown_, status);
  if (!facts_.refusal.empty()) {
    failure_ = shown_ + " was not replaced: " + facts_.refusal;
    return;
  }
  looked_ = true;
  if (facts_.stream && streamAllowed_) {
    stream_ = true;
    writeName_ = facts_.target;
    return;
  }
  if (!facts_.oddKind.empty()) {
    failure_ = shown_ + " is " + facts_.oddKind +
               ", not a regular file, so it was not replaced (only a regular file is)";
    return;
  }
  const std::string& target = facts_.target;
  fileSystem_.removeStaleTemporaries(target);
  if (facts_.exists && facts_.readOnly) {
    // The host board's own system would refuse to delete a read-only file; so does the run.
    failure_ = shown_ + " is read-only, so it was not replaced (make it writable to let it be)";
    return;
  }
  std::unique_ptr<UpdateFile> file;
  // The temporary file is closed at once; only its name is kept, in writeName_.
  status = fileSystem_.createTemporary(target, temporaryName_, file);
  if (status.ok()) {
    status = file->close();
    writeName_ = temporaryName_;
    if (!status.ok())
      fail("cannot write " + shown_, status);
    return;
  }
  // Only a denied creation beside an existing file may fall back to writing in place; any other
  // error, or no old file, is a failure.
  if (status.code != Status::Code::denied || !facts_.exists)
    return fail("cannot create a new " + shown_ + " in its directory", status);
  if (!inPlaceAllowed_) {
    failure_ = "cannot create a new " + shown_ + " beside the old one (" + status.reason +
               "): let the run's user add files to its directory (" + inPlaceHint_ + ")";
    return;
  }

  // A directory the run may not add files to, but a list it may write, and the operator took
  // the risk: the list is emptied and written where it is.
  std::unique_ptr<UpdateFile> existing;
  // Each step runs only after the one before it worked, and any failure is reported with the
  // creation's status.
  Status writable = fileSystem_.openForUpdate(target, existing);
  if (writable.ok())
    writable = existing->close();
  if (writable.ok())
    writable = fileSystem_.makeEmpty(target);
  if (!writable.ok())
    return fail("cannot create a new " + shown_ + " in its directory", status);
  writeName_ = target;
  inPlace_ = true;
  warning_ = "cannot create a new " + shown_ + " beside the old one (" + status.reason +
             "), so it is written in place: callers may see it unfinished while the run writes "
             "it, and a failed run leaves it incomplete";
}

// In-place and stream writes are already where they belong, so there is nothing to move. Clearing
// temporaryName_ after a replacement keeps the destructor's abandon() from removing the file just
// put in place.
bool FileReplacement::commit() {
  if (!failure_.empty() || writeName_.empty())
    return false;
  if (inPlace_ || stream_)
    return true;
  Status status = Status::success();
  if (facts_.exists)
    status = fileSystem_.copyPermissions(facts_.target, temporaryName_);
  if (!status.ok()) {
    fail("cannot give the new " + shown_ + " the permissions of the old one", status);
  } else {
    status = fileSystem_.replace(temporaryName_, facts_.target);
    if (!status.ok())
      fail("cannot replace " + shown_, status);
  }
  if (!status.ok()) {
    abandon();
    return false;
  }
  temporaryName_.clear();
  return true;
}

// An empty name means there is nothing to remove, so repeated calls and the call after a
// successful commit() do nothing.
void FileReplacement::abandon() {
  if (temporaryName_.empty())
    return;
  fileSystem_.remove(temporaryName_);
  temporaryName_.clear();
}

}  // namespace boardlst
