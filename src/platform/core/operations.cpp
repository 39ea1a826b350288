#include "platform/core/operations.h"

#include <unordered_map>

namespace thumparo {

namespace {
std::unordered_map<std::type_index, OperationTable>& Tables() {
  static std::unordered_map<std::type_index, OperationTable> tables;
  return tables;
}
}  // namespace

const Operation* OperationTable::Find(std::string_view name) const {
  const auto it = table_.find(name);
  return it == table_.end() ? nullptr : &it->second;
}

const OperationTable* OperationRegistry::For(const std::type_info& type) {
  const auto it = Tables().find(std::type_index(type));
  return it == Tables().end() ? nullptr : &it->second;
}

OperationTable& OperationRegistry::TableFor(const std::type_info& type) {
  return Tables()[std::type_index(type)];
}

}  // namespace thumparo
