// Where an export goes: standard output, or a file that is written beside itself and put in
// place whole (as the list is), so a failed export never leaves half a file and a reader of the
// file sees the old export or the new one.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_system.h"

namespace boardlst {

class ExportTarget {
 public:
  virtual ~ExportTarget() = default;
  // Nothing is written after a failure; the first one is kept for the message.
  virtual void write(std::string_view bytes) = 0;
  // Makes the export complete where it goes; false when it is not.
  virtual bool finish() = 0;
  // What went wrong, e.g. "cannot write boards.json: No space left on device".
  virtual const std::string& failure() const = 0;
  // What a failed export leaves, e.g. "the previous boards.json was kept".
  virtual std::string whatIsLeft() const = 0;
};

std::unique_ptr<ExportTarget> standardOutputTarget(std::ostream& out);

// The file is only replaced by finish(); a target destroyed before that removes what it wrote.
// Anything but a regular file is refused, except a device, which is written to as a stream, and
// a name for standard output itself, which gives standardOutputTarget(out).
std::unique_ptr<ExportTarget> fileTarget(FileSystem& fileSystem, const std::string& name,
                                         std::ostream& out, std::ostream& errors);

}  // namespace boardlst
