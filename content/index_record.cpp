/*
 * Reads the packed list in place: each record yields the address of the next, and a walk stops at
 * the first style byte of 0. Records point into the caller's bytes, so they are valid only while
 * that list is.
 */
#include "content/index_record.h"

#include <cstring>

IndexRecord ReadIndexRecord(const std::uint8_t* at) {
  IndexRecord record{at, static_cast<std::uint16_t>(at[0] | (at[1] << 8)), at[2], 0, nullptr, 0, at};
  // Here next is still null, so a walk must test for the end before following it.
  if (record.style == 0) return record;
  record.indent = at[3];
  record.title = at + 4;
  record.titleLength = std::strlen(reinterpret_cast<const char*>(record.title));
  // Steps over the title's 0 as well: a five-byte title puts next at at + 10.
  record.next = record.title + record.titleLength + 1;
  return record;
}

const std::uint8_t* FindIndexRecord(const std::uint8_t* list, std::uint16_t id) {
  for (IndexRecord r = ReadIndexRecord(list); !IsEndRecord(r); r = ReadIndexRecord(r.next)) {
    if (r.id == id) return r.start;
  }
  return nullptr;
}

std::size_t IndexListLength(const std::uint8_t* list) {
  IndexRecord r = ReadIndexRecord(list);
  while (!IsEndRecord(r)) r = ReadIndexRecord(r.next);
  return static_cast<std::size_t>(r.start - list);
}

void WriteEndRecord(std::uint8_t* at) { std::memset(at, 0, EndRecordSize); }
