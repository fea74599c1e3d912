#pragma once
// The bookmarks as a section of the outline: a heading and one entry per
// bookmarked lesson, in table-of-contents records, joined in front of the
// table of contents each time the chooser opens.
#include <cstdint>

// The section's heading: id 0x8877, style 0xC1 (shown, open), indent 1.
inline constexpr std::uint16_t BookmarksHeadingId = 0x8877;
inline constexpr std::uint8_t BookmarksHeadingStyle = 0xC1;
inline constexpr std::uint8_t BookmarkEntryStyle = 0x81;
inline constexpr std::uint8_t BookmarkEntryIndent = 2;

// The list to show for the table of contents just loaded (which it takes
// over): the bookmarks section in front when there are bookmarks, else toc.
std::uint8_t* PrependBookmarks(std::uint8_t* toc);

// The heading, an entry (id n OR 0x4000, the title copied from toc) for each
// bookmarked lesson toc has a record for, and the EndRecord; none when
// memory ran out.
std::uint8_t* BuildBookmarksSection(const std::uint8_t* toc);

// One list holding first's records, then second's; both are released. When
// memory runs out, first is released and second returned.
std::uint8_t* JoinRecordLists(std::uint8_t* first, std::uint8_t* second);
