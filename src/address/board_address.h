// What a caller's phone answer says about how to reach the board: a number to dial, or an
// internet address (a host name or an IP address, with the way to connect and the port). The only
// place that knows how such an answer is written; it reads bytes and touches nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace boardlst {

enum class Connection { unknown, dialUp, telnet, ssh, rlogin };

struct BoardAddress {
  Connection kind = Connection::unknown;
  // For an internet address the host (an IPv6 address without its brackets); for a dial-up
  // number the number as typed, without the blanks around it; empty otherwise.
  std::string host;
  std::uint16_t port = 0;  // internet addresses only: as given, or the kind's usual port
  // Why a non-empty answer is unknown, e.g. "a port above 65535"; empty when it is not.
  std::string_view problem;
};

// Reads a phone answer. Anything that is neither a dial-up number nor an address is unknown, and
// so is an empty answer.
BoardAddress boardAddress(std::string_view answer);

// The kind's name as the exports give it: "dial-up", "telnet", "ssh", "rlogin" or "unknown".
std::string_view connectionName(Connection kind);

// True for a telnet, SSH or rlogin address.
inline bool isInternetAddress(const BoardAddress& address) {
  return address.kind != Connection::unknown && address.kind != Connection::dialUp;
}

}  // namespace boardlst
