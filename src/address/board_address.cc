// Reading a phone answer; see board_address.h.
#include "address/board_address.h"

#include <array>

namespace boardlst {
namespace {

// Each answer prefix, in small letters, with the connection it names and the port used when the
// answer gives none.
struct Scheme {
  std::string_view prefix;
  Connection kind;
  std::uint16_t port;
};

// Without a scheme, an address is a telnet one: that is how boards are reached today.
constexpr std::uint16_t kTelnetPort = 23;
constexpr std::array<Scheme, 3> kSchemes = {{
    {"telnet://", Connection::telnet, kTelnetPort},
    {"ssh://", Connection::ssh, 22},
    {"rlogin://", Connection::rlogin, 513},
}};

// The longest host name and the longest label between its dots that a DNS name may have.
constexpr std::size_t kMostHostBytes = 253;
constexpr std::size_t kMostLabelBytes = 63;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetterOrDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char lowerCased(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lowerCased(text[i]) != prefix[i])
      return false;
  }
  return true;
}

// Only spaces are taken off; a tab stays and makes the answer unknown.
std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// Digits with the signs a number is written with; at least one digit.
bool isDialUpNumber(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (isDigit(c))
      digit = true;
    else if (std::string_view("-().+ ").find(c) == std::string_view::npos)
      return false;
  }
  return digit;
}

// Four decimal numbers from 0 to 255 between dots.
bool isIpv4(std::string_view text) {
  int parts = 0;
  while (true) {
    std::size_t dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    if (part.empty() || part.size() > 3)
      return false;
    int value = 0;
    for (char c : part) {
      if (!isDigit(c))
        return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255 || ++parts > 4)
      return false;
    if (dot == std::string_view::npos)
      return parts == 4;
    text.remove_prefix(dot + 1);
  }
}

// Hex digits, colons and (for an embedded IPv4 address) dots, with at least two colons.
bool isIpv6(std::string_view text) {
  int colons = 0;
  for (char c : text) {
    if (c == ':')
      ++colons;
    else if (!isHexDigit(c) && c != '.')
      return false;
  }
  return colons >= 2 && text.size() <= 45;
}

// Labels of letters, digits and inner hyphens between dots. Without a scheme the name needs a
// dot and a last label that is not a number, so a word such as "none" is no address.
bool isHostName(std::string_view text, bool schemeGiven) {
  if (text.empty() || text.size() > kMostHostBytes)
    return false;
  bool dotted = false;
  bool lastLabelHasLetter = false;
  while (true) {
    std::size_t dot = text.find('.');
    std::string_view label = text.substr(0, dot);
    if (label.empty() || label.size() > kMostLabelBytes || label.front() == '-' ||
        label.back() == '-')
      return false;
    lastLabelHasLetter = false;
    for (char c : label) {
      if (!isLetterOrDigit(c) && c != '-')
        return false;
      if (!isDigit(c))
        lastLabelHasLetter = true;
    }
    if (dot == std::string_view::npos)
      break;
    dotted = true;
    text.remove_prefix(dot + 1);
  }
  return schemeGiven || (dotted && lastLabelHasLetter);
}

// problem is only a view, so every caller passes a string literal, which outlives the result.
BoardAddress unknown(std::string_view problem) {
  BoardAddress address;
  address.problem = problem;
  return address;
}

// host, host:port, [IPv6] or [IPv6]:port, after the scheme (if any) was taken off.
BoardAddress internetAddress(std::string_view text, Connection kind, std::uint16_t usualPort,
                             bool schemeGiven) {
  if (schemeGiven && !text.empty() && text.back() == '/')
    text.remove_suffix(1);
  if (text.empty())
    return unknown("a scheme without a host");
  if (text.find('@') != std::string_view::npos)
    return unknown("a user name before the host");
  if (text.find('/') != std::string_view::npos)
    return unknown("a path after the host");
  std::string_view host = text;
  std::string_view port;
  bool bracketed = text.front() == '[';
  if (bracketed) {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos)
      return unknown("an IPv6 address without its closing bracket");
    // For "[::1]:2323" close is 4, so host is "::1", after is ":2323" and port is "2323".
    host = text.substr(1, close - 1);
    std::string_view after = text.substr(close + 1);
    if (!after.empty() && after.front() != ':')
      return unknown("text after an IPv6 address");
    if (!after.empty())
      port = after.substr(1);
    if (!isIpv6(host))
      return unknown("no IPv6 address in brackets");
  } else {
    // The first colon splits host from port. A bare "::1" gives an empty host and the port ":1",
    // whose colon ends the reading.
    std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
      host = text.substr(0, colon);
      port = text.substr(colon + 1);
      if (port.find(':') != std::string_view::npos)
        return unknown("an IPv6 address without brackets, or more than one port");
    }
    if (!isIpv4(host) && !isHostName(host, schemeGiven))
      return unknown("neither a phone number nor an internet address");
  }
  BoardAddress address;
  address.kind = kind;
  address.host = std::string(host);
  address.port = usualPort;
  // In a bracketed address the search starts just past ']' (one byte for '[' plus the host), so
  // the address's own colons are skipped: in "[::1]:23" it starts at 5. A colon found there with
  // nothing after it, as in "bbs.example.org:", is refused. With no colon the usual port stays.
  if (text.find(':', bracketed ? host.size() + 2 : 0) != std::string_view::npos) {
    // At most five digits keeps value at most 99999, so the sum below cannot overflow.
    if (port.empty() || port.size() > 5)
      return unknown(port.empty() ? "a colon without a port" : "a port above 65535");
    unsigned value = 0;
    for (char c : port) {
      if (!isDigit(c))
        return unknown("a port that is not a number");
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // "0" gives "port 0"; "70000" passes the length check and is refused here.
    if (value == 0 || value > 65535)
      return unknown(value == 0 ? "port 0" : "a port above 65535");
    address.port = static_cast<std::uint16_t>(value);
  }
  return address;
}

}  // namespace

// The order matters. An IPv4 address is all digits and dots, so it must be kept from the dial-up
// test. A phone number never has a scheme. An unknown "://" is refused rather than read as a host
// name. Anything else is a telnet address on port 23, so "bbs.example.org:2323" gives telnet on
// 2323. An empty answer gives the unknown kind with no problem.
BoardAddress boardAddress(std::string_view answer) {
  std::string_view text = withoutBlanks(answer);
  if (text.empty())
    return {};
  if (!isIpv4(text) && isDialUpNumber(text)) {
    BoardAddress number;
    number.kind = Connection::dialUp;
    number.host = std::string(text);
    return number;
  }
  for (const Scheme& scheme : kSchemes) {
    if (startsWithIgnoringCase(text, scheme.prefix))
      return internetAddress(text.substr(scheme.prefix.size()), scheme.kind, scheme.port, true);
  }
  if (text.find("://") != std::string_view::npos)
    return unknown("a scheme other than telnet, ssh and rlogin");
  return internetAddress(text, Connection::telnet, kTelnetPort, false);
}

// Every enumerator has a case; the return after the switch serves unknown and any value outside
// the enumeration.
std::string_view connectionName(Connection kind) {
  switch (kind) {
    case Connection::dialUp: return "dial-up";
    case Connection::telnet: return "telnet";
    case Connection::ssh: return "ssh";
    case Connection::rlogin: return "rlogin";
    case Connection::unknown: break;
  }
  return "unknown";
}

}  // namespace boardlst
