// The dialing directory; see dialing_export.h.
#include "export/dialing_export.h"

#include "address/board_address.h"
#include "export/board_texts.h"
#include "intake/record_table.h"

namespace boardlst {
namespace {

// An unknown kind gives an empty text. boardWritten returns before reaching this for unknown
// kinds, so a written section always names one of the four types.
std::string_view connectionType(Connection kind) {
  switch (kind) {
    case Connection::telnet: return "Telnet";
    case Connection::ssh: return "SSH";
    case Connection::rlogin: return "RLogin";
    case Connection::dialUp: return "Modem";
    case Connection::unknown: break;
  }
  return {};
}

// Only ASCII A to Z are lowered; other bytes, UTF-8 ones included, stay as they are.
std::string lowerCased(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string dialingSectionName(std::string_view bbsName) {
  std::string name;
  for (char c : bbsName) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f)
      name += ' ';
    else if (c == '[')
      name += '(';
    else if (c == ']')
      name += ')';
    else
      name += c;
  }
  std::size_t first = name.find_first_not_of(' ');
  // A name made only of blanks or control characters gives an empty name, which sectionName
  // replaces with "Board " and the position.
  if (first == std::string::npos)
    return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  return utf8Text(name);
}

std::string DialingExport::sectionName(std::string_view bbsName, std::int64_t position) {
  std::string base = dialingSectionName(bbsName);
  if (base.empty())
    base = "Board " + std::to_string(position);
  std::string name = base;
  // Names are compared lower-cased, and on a clash the base gets a counter from 2. So "Alpha" then
  // "ALPHA" gives "ALPHA (2)", and a third "alpha" gets "alpha (3)".
  for (int copy = 2; !namesTaken_.insert(lowerCased(name)).second; ++copy)
    name = base + " (" + std::to_string(copy) + ")";
  return name;
}

void DialingExport::boardWritten(const BoardView& view, std::int64_t position) {
  BoardAddress address = boardAddress(view.wholeAnswer(BoardField::phone));
  if (address.kind == Connection::unknown)
    return;
  // namesTaken_ is empty only before the first section is written, so a blank line separates
  // sections without starting the file.
  std::string section = namesTaken_.empty() ? "[" : "\n[";
  section += sectionName(view.bbsName(), position);
  section += "]\nAddress=" + address.host + "\n";
  // Only internet addresses get a Port key; a modem number has none.
  if (isInternetAddress(address))
    section += "Port=" + std::to_string(address.port) + "\n";
  section += "ConnectionType=";
  section += connectionType(address.kind);
  section += "\n";
  emit(section);
}

}  // namespace boardlst
