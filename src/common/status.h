// How an operation on the system ended: ok, or failed with the system's words for why. Both
// programs' operating-system layers give it, and their callers decide what a failure means.
#pragma once

#include <string>
#include <utility>

namespace boardlst {

struct Status {
  // denied: the system refused for want of permission; busy: another process holds it.
  enum class Code { ok, notFound, denied, busy, failed };
  Code code = Code::ok;
  std::string reason;  // the system's words for a failure, e.g. "Permission denied"

  bool ok() const { return code == Code::ok; }
  bool notFound() const { return code == Code::notFound; }
  static Status success() { return {}; }
  static Status failure(Code code, std::string reason) { return {code, std::move(reason)}; }
  // A failure of no particular kind; an empty reason is one that needs no words (a closed pipe).
  static Status failed(std::string reason) { return {Code::failed, std::move(reason)}; }
};

}  // namespace boardlst
