// Temporary directories for tests; see temp_dir.h.
#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace boardlst::testing {

// mkdtemp replaces the six X's in place, so pattern becomes the name of the directory it created.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "boardlst-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Errors go to ignored, so the destructor never throws. The owner bits are added to the existing
  // permissions, not put in their place.
  std::error_code ignored;
  // A test may have made the directory read-only; give the permissions back to remove it.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path file = path_ / name;
  // Missing parent directories are made first, so a name like "sub/file" works.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + file.string());
}

std::string TempDir::read(const std::string& name) const {
  // A missing file reads as an empty string rather than failing.
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempDir::exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

// {"a", "b"} gives "a\r\nb\r\n"; an empty list gives "".
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

}  // namespace boardlst::testing
