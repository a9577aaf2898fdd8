// Writes a new version of a file beside it and puts it in place whole, so that whoever reads the
// file at any moment (the host board showing the list to a caller) sees the old version or the
// new one, never a part, and a run that fails or is killed leaves the old version as it was.
#pragma once

#include <string>

#include "base/file_system.h"
#include "base/text.h"

namespace boardlst {

class FileReplacement {
 public:
  FileReplacement(FileSystem& fileSystem, std::string name)
      : fileSystem_(fileSystem), name_(std::move(name)), shown_(shownName(name_)) {}
  ~FileReplacement() { abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // With true, a file the directory may not get a new one beside is emptied and written in
  // place (callers may see it unfinished, a failed run leaves it cut short) instead of being
  // refused; `hint` is how the operator asks for that, named in the refusal.
  void allowInPlace(bool yes, std::string hint) {
    inPlaceAllowed_ = yes;
    inPlaceHint_ = std::move(hint);
  }
  // With true, a name that leads to a character device or to standard output is written to as
  // a stream, without any replacement.
  void allowStream(bool yes) { streamAllowed_ = yes; }

  // Decides where the new version is written: a new temporary file beside the file (beside the
  // file a symbolic link leads to). Anything but a regular file is refused, and so is a file the
  // system will not replace safely (see FileFacts::refusal); a stream is written to directly
  // where allowed. When the directory refuses new files, the file is refused, or written in
  // place where allowed and warning() says so. On a refusal writeName() is empty and failure()
  // says why. Temporary files of runs that were killed are removed first.
  void begin();
  const std::string& writeName() const { return writeName_; }
  bool inPlace() const { return inPlace_; }
  bool stream() const { return stream_; }
  bool toStandardOutput() const { return stream_ && facts_.standardOutput; }
  const std::string& warning() const { return warning_; }

  // Puts the written temporary file in place of the file, with the old file's permissions.
  // False when that failed; the temporary file is then removed and failure() says why.
  bool commit();
  // Removes the temporary file: the file stays as it was.
  void abandon();

  // The file's name as messages show it (control bytes escaped).
  const std::string& name() const { return shown_; }
  const std::string& failure() const { return failure_; }
  // The system's own words for the failure, where the system failed; else failure().
  const std::string& reason() const { return reason_.empty() ? failure_ : reason_; }
  // Whether begin() could look at the file, and whether there was one to replace.
  bool looked() const { return looked_; }
  bool hadOldVersion() const { return facts_.exists; }

 private:
  void fail(const std::string& what, const Status& status);

  FileSystem& fileSystem_;
  std::string name_;
  std::string shown_;  // name_ as messages show it
  FileFacts facts_;
  std::string temporaryName_;
  std::string writeName_;
  bool looked_ = false;
  bool inPlace_ = false;
  bool inPlaceAllowed_ = false;
  std::string inPlaceHint_ = "or write it in place";
  bool streamAllowed_ = false;
  bool stream_ = false;
  std::string warning_;
  std::string failure_;
  std::string reason_;
};

}  // namespace boardlst
