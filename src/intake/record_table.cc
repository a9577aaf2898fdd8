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

RecordTable::RecordTable() {
  for (std::size_t index = 0; index < kInitialRows; ++index)
    row(index);
}

void BoardRecord::clear() {
  for (std::string* field : {&bbsName, &phone, &software, &baud, &flag1, &flag2, &flag3, &flag4,
                             &info1, &info2, &info3, &info4})
    field->clear();
}

BoardRecord& RecordTable::grow(std::size_t index) {
  while (index >= slots_.size()) {
    auto slot = static_cast<std::uint32_t>(slots_.size());
    if (slot % kBlockRecords == 0)
      blocks_.push_back(std::make_unique<BoardRecord[]>(kBlockRecords));
    slots_.push_back(slot);
  }
  return record(slots_[index]);
}

const BoardRecord& RecordTable::row(std::size_t index) const {
  return record(slots_.at(index));
}

void RecordTable::reorder(const std::vector<std::uint32_t>& order) {
  std::vector<std::uint32_t> slots(slots_);
  for (std::size_t p = 1; p < order.size(); ++p)
    slots[p] = slots_.at(order[p]);
  slots_ = std::move(slots);
}

}  // namespace boardlst
