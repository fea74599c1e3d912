#pragma once
// The table-of-contents format: records laid end to end, each
//   id (16-bit little-endian), style, indent, title bytes, a 0;
// a style byte of 0 ends the list (the EndRecord).
#include <cstddef>
#include <cstdint>

// Bits of id.
inline constexpr std::uint16_t IdHeading = 0x8000;     // heads a section (plus/minus glyph)
inline constexpr std::uint16_t IdLessonLink = 0x4000;  // a click chooses lesson (id & IdNumberMask)
inline constexpr std::uint16_t IdNumberMask = 0x3FFF;

// Bits of style: outline state above, font below.
inline constexpr std::uint8_t IndexVisible = 0x80;
inline constexpr std::uint8_t IndexExpanded = 0x40;
inline constexpr std::uint8_t IndexBold = 0x08;
inline constexpr std::uint8_t IndexLarge = 0x04;       // with IndexBold: blue
inline constexpr std::uint8_t IndexSmall = 0x02;       // ignored with IndexLarge

// Pixels per indent level, from the right edge.
inline constexpr int IndentStep = 13;

// Size of a record besides its title: id, style, indent, terminator. Also
// the size of the EndRecord every written list ends with (five zero bytes).
inline constexpr std::size_t IndexRecordOverhead = 5;
inline constexpr std::size_t EndRecordSize = 5;

// One record read in place. For the EndRecord style is 0 and nothing else
// but start is meaningful.
struct IndexRecord {
  const std::uint8_t* start;
  std::uint16_t id;
  std::uint8_t style;
  std::uint8_t indent;
  const std::uint8_t* title;
  std::size_t titleLength;
  const std::uint8_t* next;
};

IndexRecord ReadIndexRecord(const std::uint8_t* at);

constexpr bool IsEndRecord(const IndexRecord& record) { return record.style == 0; }

// The first record whose whole 16-bit id equals id, walking from the list's
// first byte to its EndRecord; none when there is no such record.
const std::uint8_t* FindIndexRecord(const std::uint8_t* list, std::uint16_t id);

// Bytes of the list before its EndRecord.
std::size_t IndexListLength(const std::uint8_t* list);

// Writes the five-byte EndRecord at `at`.
void WriteEndRecord(std::uint8_t* at);
