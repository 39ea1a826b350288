/*
 * Keeps one operation table per component class, keyed by dynamic type, and answers lookups by
 * name from it. TableFor makes a class's empty table on first use and Ensure fills it through
 * Operations; For only reads, so a class that never got a table yields null, which KnownOperations
 * reports as no operations.
 */
#include "platform/core/operations.h"

#include <unordered_map>

#include "platform/core/ref.h"

namespace thumparo {

namespace {
// A local static is built on first call, so the map exists whenever a lookup or a declaration
// first needs it.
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

std::string KnownOperations(const std::type_info& type) {
  static constexpr const char* kArgumentKinds[] = {"", " (integer)", " (text)", " (scene object)"};
  const OperationTable* table = OperationRegistry::For(type);
  std::string list;
  if (table) {
    for (const auto& [name, operation] : table->Entries()) {
      if (!list.empty()) list += ", ";
      list += name;
      // argIndex is 0 for sequences as well as plain calls, so the sequence test comes first. The
      // labels follow the order of OperationArg's alternatives.
      list += operation.sequence ? " (sequence)" : kArgumentKinds[operation.argIndex];
    }
  }
  const std::string typeName = TypeName(type);
  return list.empty() ? typeName + " declares no operations"
                      : "known operations of " + typeName + ": " + list;
}

OperationTable& OperationRegistry::TableFor(const std::type_info& type) {
  // Adding other classes later leaves this reference valid: unordered_map never moves its
  // elements.
  return Tables()[std::type_index(type)];
}

}  // namespace thumparo
