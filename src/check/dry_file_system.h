// The file system of a run that must touch no file: reading goes to the real files, while the
// list is counted in memory (see counted_list_file.h) and nothing is removed. The checking report
// runs the real run on it, so it sees exactly what a run would read and write.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/file_system.h"
#include "check/counted_list_file.h"

namespace boardlst {

class DryFileSystem : public FileSystem {
 public:
  explicit DryFileSystem(FileSystem& real) : real_(real) {}

  Status remove(const std::string& name) override;
  Status openForReading(const std::string& name, std::unique_ptr<InputFile>& file) override;
  Status openForUpdate(const std::string& name, std::unique_ptr<UpdateFile>& file) override;
  Status makeEmpty(const std::string& name) override;
  Status listCaseVariants(const std::string& name, std::vector<std::string>& variants) override;
  Status listDirectory(const std::string& directoryPart, std::vector<std::string>& names) override {
    return real_.listDirectory(directoryPart, names);
  }
  NameRules nameRules() const override { return real_.nameRules(); }

  // Publishing happens in memory too: the real list is looked at, never touched, and no lock is
  // taken, so a check never waits for a run or keeps one waiting.
  Status inspect(const std::string& name, FileFacts& facts) override;
  Status createTemporary(const std::string& beside, std::string& temporaryName,
                         std::unique_ptr<UpdateFile>& file) override;
  Status copyPermissions(const std::string& from, const std::string& to) override;
  Status replace(const std::string& from, const std::string& to) override;

  // The file the run published (the list), and what it wrote into it.
  std::string writtenName() const;
  CountedList written() const;

 private:
  FileSystem& real_;
  std::map<std::string, std::shared_ptr<CountedList>> written_;
};

}  // namespace boardlst
