// Reading a phone answer as a number to dial or an internet address. Every answer a caller can
// type must give a kind, never a crash; what is not clearly a number or an address is unknown,
// kept as typed, with a reason the check can show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/board_address.h"

namespace boardlst {
namespace {

// One row of the table: the answer as a caller typed it, then the kind, host and port boardAddress
// must give for it, with why naming the row in the failure trace.
struct AddressCase {
  std::string answer;
  Connection kind;
  // For a dial-up row the host holds the number with its outer blanks trimmed, so " (413) 555.0102
  // " gives "(413) 555.0102". Every unknown row expects it empty.
  std::string host;
  // Rows without a typed port expect the scheme's usual one: 23 for telnet and for a bare host, 22
  // for ssh, 513 for rlogin. Dial-up and unknown rows expect 0.
  int port;  // 0 for no port
  std::string why;
};

// Each row is checked on its own, so one failing row does not hide the others.
TEST(BoardAddress, ReadsEveryWayAnAnswerIsWritten) {
  // Rows run from numbers to dial, through bare addresses, to URLs, then answers that must give
  // unknown. Most unknown rows differ from a good row in a single point: a port of 0 or 65536, a
  // user part, a path, IPv6 without brackets, or a blank inside the host.
  const std::vector<AddressCase> cases = {
      // Numbers to dial, as callers write them.
      {"413-555-0102", Connection::dialUp, "413-555-0102", 0, "a phone number"},
      {" (413) 555.0102 ", Connection::dialUp, "(413) 555.0102", 0, "blanks and signs"},
      {"+1 413 555 0102", Connection::dialUp, "+1 413 555 0102", 0, "an international number"},
      {"413.555.0102", Connection::dialUp, "413.555.0102", 0, "three groups are no IPv4"},
      // Addresses without a scheme are telnet ones.
      {"bbs.harbourlight.example:2323", Connection::telnet, "bbs.harbourlight.example", 2323,
       "host and port"},
      {"cove.example.net  ", Connection::telnet, "cove.example.net", 23, "host, usual port"},
      {"192.0.2.17:2323", Connection::telnet, "192.0.2.17", 2323, "IPv4 with a port"},
      {"192.0.2.17", Connection::telnet, "192.0.2.17", 23, "IPv4 alone"},
      {"[2001:db8::7]:23", Connection::telnet, "2001:db8::7", 23, "bracketed IPv6, port"},
      {"[2001:db8::7]", Connection::telnet, "2001:db8::7", 23, "bracketed IPv6 alone"},
      // URLs with their schemes and usual ports.
      {"telnet://cove.example.net", Connection::telnet, "cove.example.net", 23, "telnet URL"},
      {"TELNET://cove.example.net/", Connection::telnet, "cove.example.net", 23,
       "scheme in capitals, closing slash"},
      {"ssh://bbs.example.org:2222", Connection::ssh, "bbs.example.org", 2222, "ssh URL, port"},
      {"ssh://bbs.example.org", Connection::ssh, "bbs.example.org", 22, "ssh's usual port"},
      {"rlogin://[2001:db8::9]", Connection::rlogin, "2001:db8::9", 513, "rlogin, IPv6"},
      {"telnet://localhost:6023", Connection::telnet, "localhost", 6023,
       "a one-word host with a scheme"},
      {"ssh://bbs.example.org:65535", Connection::ssh, "bbs.example.org", 65535, "highest port"},
      // Bad input: unknown, with a reason when something was typed.
      {"", Connection::unknown, "", 0, "empty"},
      {"    ", Connection::unknown, "", 0, "blanks only"},
      {"none", Connection::unknown, "", 0, "a word is no host"},
      {"Call voice first", Connection::unknown, "", 0, "a sentence"},
      {"bbs.example.org:65536", Connection::unknown, "", 0, "a port above 65535"},
      {"bbs.example.org:99999999999", Connection::unknown, "", 0, "a port of many digits"},
      {"bbs.example.org:0", Connection::unknown, "", 0, "port 0"},
      {"bbs.example.org:", Connection::unknown, "", 0, "a colon without a port"},
      {"bbs.example.org:23a", Connection::unknown, "", 0, "a port with a letter"},
      {"telnet://", Connection::unknown, "", 0, "a scheme alone"},
      {"ssh:///", Connection::unknown, "", 0, "a scheme and a slash"},
      {"ssh://sysop@bbs.example.org", Connection::unknown, "", 0, "a user part"},
      {"http://bbs.example.org", Connection::unknown, "", 0, "another scheme"},
      {"telnet://bbs.example.org/door", Connection::unknown, "", 0, "a path"},
      {"2001:db8::7", Connection::unknown, "", 0, "IPv6 without brackets"},
      {"[2001:db8::7", Connection::unknown, "", 0, "an unclosed bracket"},
      {"[bbs.example.org]:23", Connection::unknown, "", 0, "a name in brackets"},
      {"[2001:db8::7]x", Connection::unknown, "", 0, "text after the brackets"},
      {"bbs .example.org", Connection::unknown, "", 0, "a blank inside a host"},
      {"-bbs.example.org", Connection::unknown, "", 0, "a label starting with a hyphen"},
      {"bbs..example.org", Connection::unknown, "", 0, "an empty label"},
      {"555.0102:23", Connection::unknown, "", 0, "a number with a port"},
      {"b\x82\x62s.example.org", Connection::unknown, "", 0, "CP437 letters in a host"},
      {"\x9b 413-555-0102", Connection::unknown, "", 0, "a CP437 sign before a number"},
      {"+-()", Connection::unknown, "", 0, "signs without a digit"},
      {std::string(300, 'a') + ".example", Connection::unknown, "", 0, "a host too long"},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.why + ": \"" + c.answer + "\"");
    BoardAddress address = boardAddress(c.answer);
    // The kinds are compared through connectionName, so a mismatch is reported by name on both
    // sides.
    EXPECT_EQ(connectionName(address.kind), connectionName(c.kind));
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.port, c.port);
    // True when the answer holds any byte other than a blank. For "" and "    " it is false, so
    // those unknown rows expect no reason, while "none" expects one.
    bool typed = c.answer.find_first_not_of(' ') != std::string::npos;
    // A reason must appear exactly when the answer is unknown and something was typed. A dial-up
    // or telnet result must never carry a problem.
    EXPECT_EQ(!address.problem.empty(), c.kind == Connection::unknown && typed);
  }
}

}  // namespace
}  // namespace boardlst
