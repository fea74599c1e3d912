#pragma once
// The program's read-only resources: byte blocks keyed by 16-bit id, as the
// content compiler writes them into the generated book table. The reader
// installs the book's table at start; tests install tables of their own.
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

struct ResourceBlock {
  std::uint16_t id;
  const std::uint8_t* data;
  std::size_t size;
};

// The block with this id in the installed table, or none.
const ResourceBlock* FindResource(std::uint16_t id);

// Installs a table (not copied: it must outlive its use); returns the old one.
std::span<const ResourceBlock> SetResourceTable(std::span<const ResourceBlock> table);

}  // namespace platform
