/*
 * Keeps the bookmarked lessons in one heap block of 16-bit numbers ended by a 0, with
 * BookmarkCount beside it. Loading, adding and removing keep the block, its ending 0 and the count
 * in step, since searches run to the 0 while saving and adding go by the count. A list emptied by
 * removal remains allocated, so a list that exists may still have a count of 0.
 */
#include "index/bookmarks.h"

#include <cstring>
#include <vector>

#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "shell/settings_record.h"
#include "resources/resource_ids.h"
#include "shell/settings_store.h"

std::uint16_t* BookmarkList = nullptr;
std::uint16_t BookmarkCount = 0;
bool DontAskRemove = false;

namespace {

constexpr std::string_view BookmarksValue = "Bookmarks";

bool Listed(const std::uint16_t* list, std::uint16_t lesson) {
  for (const std::uint16_t* entry = list; *entry != 0; ++entry) {
    if (*entry == lesson) return true;
  }
  return false;
}

}  // namespace

void LoadBookmarks() {
  FreeBookmarks();
  std::uint32_t size = 0;
  std::uint8_t* bytes = ReadBytesSized(BookmarksValue, nullptr, &size);
  if (!bytes) return;
  // Whole numbers up to the first 0, each lesson once, then the 0: the list
  // stays well formed whatever the stored bytes hold.
  const std::uint32_t numbers = size / 2;
  // Room for each stored number plus an ending 0, which the stored bytes may lack.
  auto* list = static_cast<std::uint16_t*>(platform::AllocBytes((numbers + 1) * sizeof(std::uint16_t)));
  if (!list) {
    platform::FreeBytes(bytes);
    return;
  }
  std::uint16_t kept = 0;
  // Listed reads to the first 0, so the list has to be ended before the loop and again after each
  // entry. Stored numbers 3, 1, 3, 0 leave 3, 1, 0 and a count of 2.
  list[0] = 0;
  for (std::uint32_t i = 0; i < numbers; ++i) {
    const auto lesson = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (lesson == 0) break;
    if (lesson > LessonCount || Listed(list, lesson)) continue;
    list[kept++] = lesson;
    list[kept] = 0;
  }
  platform::FreeBytes(bytes);
  BookmarkList = list;
  BookmarkCount = kept;
}

void SaveBookmarks() {
  static const std::uint16_t Empty[1] = {0};
  const std::uint16_t* list = BookmarkList ? BookmarkList : Empty;
  const std::uint16_t count = BookmarkList ? BookmarkCount : 0;
  std::vector<std::uint8_t> bytes(2u * count + 2u);
  // Runs up to and including count so that the ending 0 is written too: two bookmarks make six
  // bytes.
  for (std::uint32_t i = 0; i <= count; ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(list[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(list[i] >> 8);
  }
  WriteBytes(BookmarksValue, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void FreeBookmarks() {
  platform::FreeBytes(BookmarkList);
  BookmarkList = nullptr;
  BookmarkCount = 0;
}

int IsBookmarked() { return BookmarkList && Listed(BookmarkList, Settings.currentLesson) ? 1 : 0; }

void AddBookmark() {
  if (IsBookmarked()) return;
  // Space for the old entries, the new one and the ending 0. The old block is freed only after the
  // copy, so a failed allocation leaves the bookmarks as they were.
  auto* list = static_cast<std::uint16_t*>(platform::AllocBytes((BookmarkCount + 2u) * sizeof(std::uint16_t)));
  if (!list) return;
  if (BookmarkList) std::memcpy(list, BookmarkList, BookmarkCount * sizeof(std::uint16_t));
  platform::FreeBytes(BookmarkList);
  list[BookmarkCount] = Settings.currentLesson;
  ++BookmarkCount;
  list[BookmarkCount] = 0;
  BookmarkList = list;
}

void RemoveBookmark() {
  if (!BookmarkList) return;
  // Compacts in place: kept never gets ahead of entry, so no unread number is overwritten.
  // Removing 1 from 3, 1, 5 leaves 3, 5, 0.
  std::uint16_t* kept = BookmarkList;
  for (const std::uint16_t* entry = BookmarkList; *entry != 0; ++entry) {
    if (*entry == Settings.currentLesson) {
      --BookmarkCount;
    } else {
      *kept++ = *entry;
    }
  }
  *kept = 0;
}

void ToggleBookmark() {
  if (!IsBookmarked()) {
    AddBookmark();
    return;
  }
  // Starts as Yes so that removal goes ahead without a question once DontAskRemove is set.
  int answer = platform::IDYES;
  if (!DontAskRemove) {
    answer = platform::MessageBox(Settings.mainWindow, u"Remove Bookmark?\n\nCancel - Don't ask again", u"Bookmark",
                                  platform::MB_YESNOCANCEL);
    if (answer == platform::IDCANCEL) DontAskRemove = true;
  }
  // No, Esc and the close box keep it.
  if (answer != platform::IDNO && answer != platform::IDCLOSE) RemoveBookmark();
}
