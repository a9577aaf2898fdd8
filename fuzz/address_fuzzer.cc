// Any phone answer a caller can type: no undefined behaviour; a kind with what it promises (a
// host and a port for an address, the number for a dial-up one, a reason for a typed answer that
// is neither); an address written back as host:port reads as the same address; and the dialing
// directory's section name of any board name holds no byte that would end it.
#include <cstdint>
#include <string>
#include <string_view>

#include "address/board_address.h"
#include "export/dialing_export.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view answer(reinterpret_cast<const char*>(data), size);
  boardlst::BoardAddress address = boardlst::boardAddress(answer);
  bool typed = answer.find_first_not_of(' ') != std::string_view::npos;
  if (address.kind == boardlst::Connection::unknown) {
    FUZZ_CHECK(address.host.empty() && address.port == 0);
    FUZZ_CHECK(address.problem.empty() == !typed);
  } else {
    FUZZ_CHECK(address.problem.empty() && !address.host.empty());
    FUZZ_CHECK(answer.find(address.host) != std::string_view::npos);
  }
  if (boardlst::isInternetAddress(address)) {
    FUZZ_CHECK(address.port != 0);
    bool ipv6 = address.host.find(':') != std::string::npos;
    std::string again =
        (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
    boardlst::BoardAddress reread = boardlst::boardAddress("telnet://" + again);
    FUZZ_CHECK(reread.kind == boardlst::Connection::telnet);
    FUZZ_CHECK(reread.host == address.host && reread.port == address.port);
  }

  std::string section = boardlst::dialingSectionName(answer);
  for (char c : section)
    FUZZ_CHECK(c != ']' && c != '[' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  FUZZ_CHECK(section.empty() || (section.front() != ' ' && section.back() != ' '));
  return 0;
}
