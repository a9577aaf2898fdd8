// The list a dry run writes, kept as its size, its count of lines and its last bytes only: the
// checking report needs no more of it, and a list of millions of boards must not be held in
// memory a second time. The run appends to its list, going back at most over a Ctrl-Z among its
// last bytes, so a write before the kept end is refused rather than taken wrongly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/file_system.h"

namespace boardlst {

struct CountedList {
  std::uint64_t size = 0;
  std::uint64_t linesBeforeEnd = 0;  // CR LF line ends in the bytes before `end`
  std::uint64_t endStart = 0;        // where `end` starts in the list
  std::string end;                   // the list's last bytes

  // The CR LF line ends in the whole list.
  std::uint64_t lines() const;
};

class CountedListFile : public UpdateFile {
 public:
  explicit CountedListFile(std::shared_ptr<CountedList> list) : list_(std::move(list)) {}
  Status size(std::uint64_t& bytes) override;
  Status readAt(std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) override;
  Status writeAt(std::uint64_t offset, const char* data, std::size_t size) override;
  Status close() override { return Status::success(); }

 private:
  // Counts and lets go of the older bytes of the kept end, once it has grown.
  void forgetOlderBytes();

  std::shared_ptr<CountedList> list_;
};

}  // namespace boardlst
