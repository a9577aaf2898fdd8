// A fresh directory under /tmp for one test, removed afterwards, with byte-exact file helpers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace boardlst::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes the bytes exactly as given (no line-end translation).
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Joins lines with CR LF after each, as host boards write their files.
std::string crlf(const std::vector<std::string>& lines);

}  // namespace boardlst::testing
