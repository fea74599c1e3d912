/*
 * Builds index lists in memory and checks reading, lookup and the end of the list. A record is a
 * two-byte id with the low byte first, a style, an indent and a zero-terminated title; a record
 * whose style is zero closes the list. Reading, measuring and searching all depend on that end
 * record.
 */
#include "content/index_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Record(std::uint16_t id, std::uint8_t style, std::uint8_t indent, const std::string& title) {
  Bytes b{static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8), style, indent};
  for (char ch : title) b.push_back(static_cast<std::uint8_t>(ch));
  b.push_back(0);
  return b;
}

Bytes List(std::initializer_list<Bytes> records) {
  Bytes all;
  for (const Bytes& r : records) all.insert(all.end(), r.begin(), r.end());
  all.insert(all.end(), EndRecordSize, 0);
  return all;
}

TEST(IndexRecord, ReadsLittleEndianIdAndFields) {
  // Four fixed bytes, six letters and the zero make 11, which is both the step to the next record
  // and the list length without its end record.
  const Bytes list = List({Record(0x4005, 0x81, 1, "abcdef")});
  ASSERT_EQ(list[0], 0x05);
  ASSERT_EQ(list[1], 0x40);
  const IndexRecord r = ReadIndexRecord(list.data());
  EXPECT_EQ(r.id, 0x4005);
  EXPECT_TRUE(r.id & IdLessonLink);
  EXPECT_FALSE(r.id & IdHeading);
  EXPECT_EQ(r.id & IdNumberMask, 5);
  EXPECT_EQ(r.style & IndexVisible, IndexVisible);
  EXPECT_EQ(r.indent * IndentStep, 13);
  EXPECT_EQ(std::string(r.title, r.title + r.titleLength), "abcdef");
  EXPECT_EQ(r.next - r.start, 11);
  EXPECT_TRUE(IsEndRecord(ReadIndexRecord(r.next)));
  EXPECT_EQ(IndexListLength(list.data()), 11u);
}

TEST(IndexRecord, LookupComparesTheWholeId) {
  const Bytes list = List({Record(0x8877, 0xC1, 1, "jiyu"), Record(0x4001, 0x81, 2, "a"),
                           Record(0x4003, 0x81, 2, "")});
  // The records before it take 9 bytes ("jiyu") and 6 bytes ("a"). The ids looked up below differ
  // from stored ones only in their high bits, so a search by number alone would wrongly find them.
  const std::uint8_t* found = FindIndexRecord(list.data(), 0x4003);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found - list.data(), 9 + 6);
  EXPECT_EQ(FindIndexRecord(list.data(), 0x8877), list.data());
  EXPECT_EQ(FindIndexRecord(list.data(), 0x0003), nullptr);
  EXPECT_EQ(FindIndexRecord(list.data(), 0xC003), nullptr);
  EXPECT_EQ(FindIndexRecord(list.data(), 0x0877), nullptr);
}

TEST(IndexRecord, StyleZeroEndsTheListWhateverElseItHolds) {
  Bytes list = List({Record(0x4001, 0x81, 1, "a")});
  const std::size_t endAt = list.size() - EndRecordSize;
  // An "end" whose id and indent are not zero still ends the list.
  list[endAt] = 0x02;
  // The end record now carries id 0x4002, the same as the record appended behind it. The lookup
  // must match neither, and only the style byte is still zero to stop it.
  list[endAt + 1] = 0x40;
  list[endAt + 3] = 7;
  const Bytes after = Record(0x4002, 0x81, 1, "b");
  list.insert(list.end(), after.begin(), after.end());
  EXPECT_EQ(IndexListLength(list.data()), endAt);
  EXPECT_EQ(FindIndexRecord(list.data(), 0x4002), nullptr);

  const Bytes empty(EndRecordSize, 0);
  EXPECT_EQ(IndexListLength(empty.data()), 0u);
  EXPECT_TRUE(IsEndRecord(ReadIndexRecord(empty.data())));

  // Starting from 0xFF shows that every byte of the end record gets written, not just the style.
  Bytes written(EndRecordSize, 0xFF);
  WriteEndRecord(written.data());
  EXPECT_EQ(written, empty);
}

}  // namespace
