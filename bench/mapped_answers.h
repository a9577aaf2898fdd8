// An answer file mapped for the benchmark's marks (least_work.cc, purpose_built.cc): read only,
// its pages filled in at once, with a blank page after it so a scan may read past its end. A file
// that cannot be mapped ends the mark with a message.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

class MappedAnswers {
 public:
  explicit MappedAnswers(const char* path) {
    int fd = open(path, O_RDONLY);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0 || status.st_size == 0)
      fail(path);
    size_ = static_cast<std::size_t>(status.st_size);
    room_ = mmap(nullptr, size_ + kBlank, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room_ == MAP_FAILED ||
        mmap(room_, size_, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0) == MAP_FAILED)
      fail(path);
    close(fd);
  }
  ~MappedAnswers() { munmap(room_, size_ + kBlank); }
  MappedAnswers(const MappedAnswers&) = delete;
  MappedAnswers& operator=(const MappedAnswers&) = delete;

  const char* bytes() const { return static_cast<const char*>(room_); }
  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kBlank = 4096;
  [[noreturn]] static void fail(const char* path) {
    std::perror(path);
    std::exit(1);
  }

  void* room_ = nullptr;
  std::size_t size_ = 0;
};
