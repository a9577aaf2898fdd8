// A watcher of what the readers see, for the checking report and the warnings of a run. The
// readers call it at the few points where they take a decision the operator may want explained;
// a run without one (the usual case) pays one test of a null pointer at each. Every call has a
// default that does nothing, so a watcher takes only what it needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace boardlst {

struct BoardView;
struct Settings;
class TextReader;

// Why the configuration reader stopped.
enum class ConfigurationEnd {
  notOpened,   // boardlst.cfg could not be opened: every setting keeps its default
  endOfFile,   // the file ended (or a Ctrl-Z ended it) before line 24
  ruleLine16,  // line 16 began with "-" or a blank: older setups stop there
  line24,      // all 23 lines were read; anything after them is never looked at
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // Configuration line lineNumber as read, before the run takes its value.
  virtual void configurationLine(int /*lineNumber*/, std::string_view /*line*/) {}
  // The reading of file ended after linesRead lines; settings are what the run will use.
  virtual void configurationEnded(const Settings& /*settings*/, const TextReader& /*file*/,
                                  int /*linesRead*/, ConfigurationEnd /*why*/) {}

  // Node node's answer file was opened, or passed over: path names it (empty when the node
  // number cannot form a name), file tells how it went and reads it from here on.
  virtual void answerFileOpened(int /*node*/, const std::string& /*path*/,
                                const TextReader& /*file*/) {}
  // The answer file being read has given its last line, before the board it ends is taken:
  // file still tells how many lines and bytes it gave. (Nothing is called per line: a watcher
  // that needs the count so far asks the file it was given when it was opened.)
  virtual void answerFileEnded(const TextReader& /*file*/) {}
  // A field was taken from an answer line (the board being collected shows whether it was cut).
  virtual void answerTaken(std::string_view /*line*/) {}
  // Callers' codes were taken out of the answer of tag (its answer number, 9 to 27) before it was
  // stored; removed lists them as they stood (see intake/caller_text.h). Called before
  // answerTaken for the same line.
  virtual void callerCodesRemoved(int /*tag*/, const std::vector<std::string>& /*removed*/) {}
  // A line was ignored because no name had been stored yet (no info lines configured); tag is
  // the line's answer number, or -1 for a line that has none.
  virtual void lineWithoutName(std::string_view /*line*/, int /*tag*/) {}
  // A finished board is about to be written, or kept for the sort.
  virtual void boardTaken(const BoardView& /*board*/) {}
  // The board whose record line is being written, in the list's order (after the sort in a
  // sorted run); position counts the list's boards from 1. The export takes its boards here.
  virtual void boardWritten(const BoardView& /*board*/, std::int64_t /*position*/) {}
  // Advertisement file name was copied into the list (file tells how it was found): lines lines,
  // none when it is missing.
  virtual void advertisementCopied(const std::string& /*name*/, const TextReader& /*file*/,
                                   int /*lines*/) {}

  // Asked when the new list is complete, before it is put in place: a reason not to publish it
  // (the old list is then kept), or nothing.
  virtual std::string publishingRefusal() { return {}; }
};

}  // namespace boardlst
