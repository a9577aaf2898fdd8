// The texts an export gives for the list's header and boards: exactly what the list shows, turned
// from the PC's code page 437 into UTF-8, as web pages and directories expect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boardlst {

struct BoardRecord;
struct Settings;

// Code page 437 bytes as UTF-8; control bytes stay control characters.
std::string utf8Text(std::string_view bytes);

// One of the four configured flags, as the legend shows it.
struct FlagColumn {
  std::string name;    // UTF-8, without trailing blanks
  std::string letter;  // UTF-8, upper-cased
  // The name a board's value is filed under: the flag's name, or "flag" and its number (1 to 4)
  // when the name is empty or an earlier flag has it, so every value keeps a name of its own.
  std::string key;
  int field = 1;  // which of the board's four flag fields
};

std::vector<FlagColumn> flagColumns(const Settings& settings);

// The value of a flag column for a board.
std::string flagValue(const BoardRecord& board, const FlagColumn& column);

// The info lines the list shows under the board (the configured number, empty ones included).
std::vector<std::string> infoTexts(const Settings& settings, const BoardRecord& board);

// How a board is reached, as the exports give it after the list's fields: the whole phone
// answer, the kind of connection, and for an internet address its host and port.
struct BoardReach {
  std::string phoneAnswer;  // UTF-8
  std::string connection;   // "dial-up", "telnet", "ssh", "rlogin" or "unknown"
  std::string host;         // UTF-8; empty unless an internet address
  int port = 0;             // 0 unless an internet address
};

BoardReach boardReach(const BoardRecord& board);

}  // namespace boardlst
