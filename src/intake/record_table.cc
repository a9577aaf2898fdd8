// The record table; see record_table.h.
#include "intake/record_table.h"

namespace boardlst {

std::string& BoardRecord::info(int k) {
  return const_cast<std::string&>(static_cast<const BoardRecord&>(*this).info(k));
}

const std::string& BoardRecord::info(int k) const {
  switch (k) {
    case 1: return info1;
    case 2: return info2;
    case 3: return info3;
    default: return info4;
  }
}

bool BoardRecord::isEmpty() const {
  for (const std::string* field : {&bbsName, &phone, &software, &baud, &flag1, &flag2, &flag3,
                                   &flag4, &info1, &info2, &info3, &info4}) {
    if (!field->empty())
      return false;
  }
  return true;
}

BoardRecord& RecordTable::row(std::size_t index) {
  if (index >= rows_.size())
    rows_.resize(index + 1);  // grows geometrically underneath
  return rows_[index];
}

}  // namespace boardlst
