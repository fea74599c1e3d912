/*
 * Looks up resources by a linear search of the one installed table, which is empty until
 * SetResourceTable runs.
 */
#include "platform/base/resource_table.h"

#include <utility>

namespace platform {
namespace {
std::span<const ResourceBlock>& Table() {
  static std::span<const ResourceBlock> table;
  return table;
}
}  // namespace

const ResourceBlock* FindResource(std::uint16_t id) {
  for (const ResourceBlock& block : Table()) {
    // With duplicate ids the first entry wins.
    if (block.id == id) return &block;
  }
  return nullptr;
}

std::span<const ResourceBlock> SetResourceTable(std::span<const ResourceBlock> table) {
  return std::exchange(Table(), table);
}

}  // namespace platform
