#pragma once
// Makes GoogleTest show a table row by its name: test cases of the tables
// here live in their file's unnamed namespace, which this joins.
#include <ostream>

namespace {
template <typename Row>
  requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}
}  // namespace
