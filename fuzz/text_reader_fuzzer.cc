// Line reading and the end-of-file test, on any bytes, handed out by the file in pieces of any
// size. The lines must be the ones a plain character-by-character reading of the line rules
// gives, none longer than the text limit and none holding a NUL, and the reading must end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/text_reader.h"
#include "fuzz_check.h"
#include "support/memory_file_system.h"

namespace {

using boardlst::kMaxTextLength;

// The line rules taken one character at a time: CR or CR LF ends a line, an LF and a CR right
// behind it stay in the text, NUL is dropped, Ctrl-Z or the physical end ends the file. A text
// with no CR at all before its Ctrl-Z was saved with LF line ends: there an LF ends a line.
std::vector<std::string> referenceLines(std::string_view bytes) {
  std::size_t stop = bytes.find('\x1a');
  if (stop != std::string_view::npos)
    bytes = bytes.substr(0, stop);
  const bool lfEndsLines = bytes.find('\r') == std::string_view::npos;
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::string line;
    while (i < bytes.size()) {
      char c = bytes[i++];
      if (c == '\r') {
        if (i < bytes.size() && bytes[i] == '\n')
          ++i;
        break;
      }
      if (c == '\n' && lfEndsLines)
        break;
      if (c == '\0')
        continue;
      line += c;
      if (c == '\n' && i < bytes.size() && bytes[i] == '\r')
        line += bytes[i++];
    }
    if (line.size() > kMaxTextLength)
      line.resize(kMaxTextLength);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  // The first byte chooses how many bytes each read of the file hands out (0: all it can).
  std::size_t chunk = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  boardlst::testing::MemoryFileSystem fileSystem;
  fileSystem.write("answers", std::string(bytes));
  fileSystem.setReadChunk(chunk);
  boardlst::TextReader reader;
  FUZZ_CHECK(reader.open(fileSystem, "answers").ok());

  std::vector<std::string> lines;
  std::size_t total = 0;
  std::string line = "previous";
  while (!reader.atEnd()) {
    FUZZ_CHECK(reader.atEnd() == false);  // the test looks without taking
    FUZZ_CHECK(reader.readLine(line));
    FUZZ_CHECK(line.size() <= kMaxTextLength);
    FUZZ_CHECK(line.find('\0') == std::string::npos);
    lines.push_back(line);
    total += line.size();
    FUZZ_CHECK(total <= bytes.size());
    FUZZ_CHECK(lines.size() <= bytes.size());  // every line takes at least one byte
  }
  // At the end a read fails and leaves the previous line in place.
  std::string kept = line;
  FUZZ_CHECK(!reader.readLine(line));
  FUZZ_CHECK(line == kept);
  FUZZ_CHECK(reader.atEnd());
  FUZZ_CHECK(lines == referenceLines(bytes));
  return 0;
}
