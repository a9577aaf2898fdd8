// Bytes collected to be written in one piece. Unlike a std::string it never clears the room it
// makes, so a line can be built right where it will be written: the list's lines are made this
// way, a few million of them in a large run, and clearing each one's room first would cost as
// much as building it.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace boardlst {

class ByteBuffer {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_.get(); }
  std::string_view view() const { return {bytes_.get(), size_}; }
  char operator[](std::size_t i) const { return bytes_[i]; }

  void clear() { size_ = 0; }
  // Makes room for count more bytes at the end and returns where they start. What they hold
  // until written is unspecified; the pointer is valid until the buffer grows again.
  char* extend(std::size_t count) {
    if (count > capacity_ - size_)
      grow(size_ + count);
    char* at = bytes_.get() + size_;
    size_ += count;
    return at;
  }
  // Gives back the end of the room extend() made, from `end` on.
  void shrinkTo(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }
  void append(std::string_view bytes) {
    if (!bytes.empty())
      std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
  }

 private:
  void grow(std::size_t needed) {
    std::size_t capacity = capacity_ < 4096 ? 4096 : capacity_;
    while (capacity < needed)
      capacity *= 2;
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0)
      std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace boardlst
