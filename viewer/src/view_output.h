// Where a rendered list goes, and the key a pause waits for.
#pragma once

#include <string>
#include <string_view>

#include "common/status.h"

namespace boardlst_view {

// The viewer's name, as its messages begin.
inline constexpr std::string_view kProgram = "boardlst-view";

// Its reason is empty when the failure needs no word (a closed pipe).
using Status = boardlst::Status;

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // Writes all of text or fails.
  virtual Status write(std::string_view text) = 0;
  // Ends the output once everything was written: an output file replaced whole takes the old
  // one's place only here, and without it the old one stays as it was.
  virtual Status finish() { return {}; }
};

class PauseKey {
 public:
  virtual ~PauseKey() = default;
  // Shows a prompt, waits for a key and takes the prompt away again. False when the reader asked
  // to stop viewing.
  virtual bool waitForKey() = 0;
};

// How writing a form ended.
enum class FormEnd { kDone, kStopped, kWriteFailed };

// An output stream collecting everything in memory (tests, the fuzz target).
class StringOutput : public OutputStream {
 public:
  Status write(std::string_view text) override {
    text_.append(text);
    return {};
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace boardlst_view
