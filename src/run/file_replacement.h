// Writes a new version of a file beside it and puts it in place whole, so that whoever reads the
// file at any moment (the host board showing the list to a caller) sees the old version or the
// new one, never a part, and a run that fails or is killed leaves the old version as it was.
#pragma once

#include <string>

#include "run/file_system.h"

namespace boardlst {

class FileReplacement {
 public:
  FileReplacement(FileSystem& fileSystem, std::string name)
      : fileSystem_(fileSystem), name_(std::move(name)) {}
  ~FileReplacement() { abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Decides where the new version is written: a new temporary file beside the file (beside the
  // file a symbolic link leads to). When the directory refuses new files but the file itself
  // may be written, the file is emptied and written in place, and warning() says so. When
  // neither is possible, or the file is read-only, writeName() is empty and failure() says why.
  // Temporary files of runs that were killed are removed first.
  void begin();
  const std::string& writeName() const { return writeName_; }
  bool inPlace() const { return inPlace_; }
  const std::string& warning() const { return warning_; }

  // Puts the written temporary file in place of the file, with the old file's permissions.
  // False when that failed; the temporary file is then removed and failure() says why.
  bool commit();
  // Removes the temporary file: the file stays as it was.
  void abandon();

  const std::string& name() const { return name_; }
  const std::string& failure() const { return failure_; }
  // Whether begin() could look at the file, and whether there was one to replace.
  bool looked() const { return looked_; }
  bool hadOldVersion() const { return facts_.exists; }

 private:
  void fail(const std::string& what, const Status& status);

  FileSystem& fileSystem_;
  std::string name_;
  FileFacts facts_;
  std::string temporaryName_;
  std::string writeName_;
  bool looked_ = false;
  bool inPlace_ = false;
  std::string warning_;
  std::string failure_;
};

}  // namespace boardlst
