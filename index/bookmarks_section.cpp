/*
 * Builds a section of index records from the bookmarks and puts it in front of the table of
 * contents. Each bookmark is looked up in the table of contents for its title, and one without a
 * record there is left out. The joined list takes the place of both inputs, so a caller must go on
 * with the returned pointer and drop the one it passed in.
 */
#include "index/bookmarks_section.h"

#include <cstddef>
#include <cstring>

#include "content/index_record.h"
#include "index/bookmarks.h"
#include "platform/base/heap.h"

namespace {

// "jiyu" in the letter code, the heading's title.
constexpr std::uint8_t HeadingTitle[] = {'j', 'i', 'y', 'u'};

// Writes a record at out when out is given; gives its size either way.
std::size_t PutRecord(std::uint8_t* out, std::uint16_t id, std::uint8_t style, std::uint8_t indent,
                      const std::uint8_t* title, std::size_t length) {
  if (out) {
    out[0] = static_cast<std::uint8_t>(id & 0xFF);
    out[1] = static_cast<std::uint8_t>(id >> 8);
    out[2] = style;
    out[3] = indent;
    std::memcpy(out + 4, title, length);
    out[4 + length] = 0;
  }
  // The size has to match the bytes written above, as it places the next record: the four-letter
  // heading fills bytes 0 to 8.
  return IndexRecordOverhead + length;
}

// One pass over the section: counts its bytes before the EndRecord, and
// writes them too when out is given.
std::size_t WriteSection(const std::uint8_t* toc, std::uint8_t* out) {
  std::size_t size = PutRecord(out, BookmarksHeadingId, BookmarksHeadingStyle, 1, HeadingTitle, sizeof HeadingTitle);
  // Without a usable table of contents there are no titles to copy, and the section is the heading
  // alone.
  const bool haveToc = toc && toc[2] != 0;
  for (const std::uint16_t* entry = BookmarkList; haveToc && *entry != 0; ++entry) {
    const auto id = static_cast<std::uint16_t>(*entry | IdLessonLink);
    const std::uint8_t* found = FindIndexRecord(toc, id);
    if (!found) continue;
    const IndexRecord record = ReadIndexRecord(found);
    // The measuring pass has no buffer, so out stays null and only the size grows.
    size += PutRecord(out ? out + size : nullptr, id, BookmarkEntryStyle, BookmarkEntryIndent, record.title,
                      record.titleLength);
  }
  return size;
}

}  // namespace

std::uint8_t* PrependBookmarks(std::uint8_t* toc) {
  if (!BookmarkList || BookmarkCount == 0) return toc;
  std::uint8_t* section = BuildBookmarksSection(toc);
  return section ? JoinRecordLists(section, toc) : toc;
}

std::uint8_t* BuildBookmarksSection(const std::uint8_t* toc) {
  if (!BookmarkList) return nullptr;
  // Measures first, then fills. Both passes must see the same bookmarks and table of contents, or
  // the second would not fit the block.
  const std::size_t size = WriteSection(toc, nullptr);
  auto* section = static_cast<std::uint8_t*>(platform::AllocBytes(size + EndRecordSize));
  if (!section) return nullptr;
  WriteSection(toc, section);
  WriteEndRecord(section + size);
  return section;
}

// Takes over both lists: they are freed once joined, and a null one simply gives back the other.
std::uint8_t* JoinRecordLists(std::uint8_t* first, std::uint8_t* second) {
  if (!second) return first;
  if (!first) return second;
  const std::size_t firstLength = IndexListLength(first);
  const std::size_t secondLength = IndexListLength(second);
  auto* joined = static_cast<std::uint8_t*>(platform::AllocBytes(firstLength + secondLength + EndRecordSize));
  if (!joined) {
    // Out of memory the second list survives, so the index still shows its contents, only without
    // bookmarks.
    platform::FreeBytes(first);
    return second;
  }
  std::memcpy(joined, first, firstLength);
  std::memcpy(joined + firstLength, second, secondLength);
  WriteEndRecord(joined + firstLength + secondLength);
  platform::FreeBytes(first);
  platform::FreeBytes(second);
  return joined;
}
