// The counted list; see counted_list_file.h.
#include "check/counted_list_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace boardlst {
namespace {

// The bytes kept at the end: well beyond the 128 a run looks back over for a Ctrl-Z.
constexpr std::size_t kEndKept = 64 * 1024;

std::uint64_t crLfCount(std::string_view bytes) {
  std::uint64_t lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos;
       at = bytes.find("\r\n", at + 2))
    ++lines;
  return lines;
}

}  // namespace

std::uint64_t CountedList::lines() const {
  return linesBeforeEnd + crLfCount(end);
}

Status CountedListFile::size(std::uint64_t& bytes) {
  bytes = list_->size;
  return Status::success();
}

Status CountedListFile::readAt(std::uint64_t offset, char* buffer, std::size_t size,
                               std::size_t& got) {
  got = 0;
  const CountedList& list = *list_;
  if (offset >= list.size)
    return Status::success();
  if (offset < list.endStart)
    return Status::failed("the dry list keeps only its last bytes");
  auto at = static_cast<std::size_t>(offset - list.endStart);
  got = std::min(size, list.end.size() - at);
  std::memcpy(buffer, list.end.data() + at, got);
  return Status::success();
}

Status CountedListFile::writeAt(std::uint64_t offset, const char* data, std::size_t size) {
  CountedList& list = *list_;
  if (offset < list.endStart)
    return Status::failed("the dry list keeps only its last bytes");
  // A gap written past the end reads as zeros, as in a sparse file.
  auto at = static_cast<std::size_t>(offset - list.endStart);
  if (list.end.size() < at + size)
    list.end.resize(at + size);
  list.end.replace(at, size, data, size);
  list.size = list.endStart + list.end.size();
  forgetOlderBytes();
  return Status::success();
}

void CountedListFile::forgetOlderBytes() {
  CountedList& list = *list_;
  if (list.end.size() < 2 * kEndKept)
    return;
  std::size_t drop = list.end.size() - kEndKept;
  // A CR LF is counted whole on one side.
  if (list.end[drop - 1] == '\r')
    --drop;
  list.linesBeforeEnd += crLfCount(std::string_view(list.end).substr(0, drop));
  list.end.erase(0, drop);
  list.endStart += drop;
}

}  // namespace boardlst
