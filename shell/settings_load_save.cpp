#include "shell/settings_load_save.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/flags.h"
#include "shell/lesson_places.h"
#include "shell/settings_record.h"
#include "shell/settings_store.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "platform/store/user_store.h"
#include "platform/base/utf_convert.h"
#include "resources/resource_ids.h"
#include "view/reading_view.h"

namespace {

constexpr std::int32_t DefaultLetterBase = 1488;
constexpr std::size_t FaceUnits = 31;     // besides the terminating 0
constexpr std::size_t PatternBytes = 33;  // besides the terminating 0

BookmarkLoader Bookmarks = nullptr;

void LoadFaceName() {
  char16_t* face = ReadText("FontName");
  if (face == nullptr) return;
  if (face[0] != 0) {
    std::size_t n = 0;
    while (n < FaceUnits && face[n] != 0) {
      Settings.fontChoice.face[n] = face[n];
      ++n;
    }
    Settings.fontChoice.face[n] = 0;
  }
  platform::FreeBytes(face);
}

// Copies the stored pattern up to the byte before its first 0, at most 33.
void LoadSearchPattern() {
  std::uint32_t length = 0;
  std::uint8_t* bytes = ReadBytesSized("SearchString", nullptr, &length);
  if (bytes == nullptr) return;
  if (length > 0 && bytes[0] != 0) {
    std::size_t n = 0;
    while (n < PatternBytes && n < length && (n == 0 || bytes[n] != 0)) {
      Settings.searchPattern[n] = bytes[n];
      ++n;
    }
    Settings.searchPattern[n] = 0;
  }
  platform::FreeBytes(bytes);
}

// The letters are drawn at one of three code points; any other base draws
// control characters or unrelated letters.
std::int32_t UsableLetterBase(std::int32_t base) {
  return base == 97 || base == 224 || base == DefaultLetterBase ? base : DefaultLetterBase;
}

// Beyond the range the glyphs are empty boxes or a few of them fill the
// window; below it they are dots.
std::int32_t UsableFontSize(std::int32_t size) { return size == 0 ? 0 : std::clamp(size, MinFontSize, MaxFontSize); }

// A stored lesson beyond the book (damage, or a hand edit) reads as lesson
// 1 from its top, so that the window shows a lesson and the next exit stores
// a good number again. 0 stays: the start makes it lesson 1 from the top.
void LoadLesson() {
  const auto lesson = static_cast<std::uint16_t>(ReadNumber(SettingsKey, "Lesson", 0));
  if (lesson <= LessonCount) {
    Settings.currentLesson = lesson;
    return;
  }
  Settings.currentLesson = 1;
  Settings.lastPosition = 0;  // a line of a lesson that cannot be shown
}

std::string ReasonText(int reason) { return reason != 0 ? std::strerror(reason) : "unknown error"; }

bool AskToRetry(int reason) {
  const std::string file = platform::UserStorePath();
  const std::string text = "The settings could not be saved: " + ReasonText(reason) + ".\n\n" +
                           (file.empty() ? std::string("There is no configuration folder.")
                                         : "The file \"" + file + "\" keeps those of an earlier run.");
  const std::u16string shown = platform::Utf8ToUtf16Exact(text).value_or(u"The settings could not be saved.");
  return platform::MessageBox(Settings.mainWindow, shown, u"Error", platform::MB_RETRYCANCEL | platform::MB_ICONERROR) ==
         platform::IDRETRY;
}

void TellOnStderr(int reason) {
  std::fprintf(stderr, "quenmoor: the settings could not be saved to \"%s\": %s\n",
               platform::UserStorePath().c_str(), ReasonText(reason).c_str());
}

}  // namespace

void LoadSettings() {
  LoadFaceName();
  LoadSearchPattern();
  Settings.fontChoice.size = UsableFontSize(ReadNumber(SettingsKey, "FontSize", 0));
  // A run before the zoom: the size stored is the one chosen.
  Settings.chosenFontSize = UsableFontSize(ReadNumber(SettingsKey, "ChosenFontSize", Settings.fontChoice.size));
  Settings.comfortableWidth = ReadNumber(SettingsKey, "ComfortableWidth", 0) != 0;
  Settings.pageScheme = UsablePageScheme(ReadNumber(SettingsKey, "PageColours", 0));
  Settings.fontChoice.letterBase = UsableLetterBase(ReadNumber(SettingsKey, "FontAsciiBase", DefaultLetterBase));
  Settings.lastPosition = static_cast<std::uint16_t>(ReadNumber(SettingsKey, "LastPosition", 0));
  Settings.flags = static_cast<std::uint32_t>(ReadNumber(SettingsKey, "Flags", static_cast<std::int32_t>(DefaultFlags)));
  LoadLesson();
  LoadLessonPlaces();
  if (Bookmarks) Bookmarks();
}

BookmarkLoader SetBookmarkLoader(BookmarkLoader loader) {
  const BookmarkLoader previous = Bookmarks;
  Bookmarks = loader;
  return previous;
}

bool SaveSettings() {
  platform::BeginUserStoreBatch();
  // Copies with their terminators in place, whatever the fields hold.
  std::uint8_t pattern[PatternBytes + 1];
  std::memcpy(pattern, Settings.searchPattern, PatternBytes);
  pattern[PatternBytes] = 0;
  char16_t face[FaceUnits + 1];
  std::memcpy(face, Settings.fontChoice.face, sizeof face - sizeof face[0]);
  face[FaceUnits] = 0;

  if (pattern[0] != 0) WriteByteString("SearchString", pattern);
  if (face[0] != 0) WriteText("FontName", face);
  if (Settings.fontChoice.size != 0) WriteNumber("FontSize", static_cast<std::uint32_t>(Settings.fontChoice.size));
  if (Settings.chosenFontSize != 0) WriteNumber("ChosenFontSize", static_cast<std::uint32_t>(Settings.chosenFontSize));
  WriteNumber("ComfortableWidth", Settings.comfortableWidth ? 1 : 0);
  WriteNumber("PageColours", static_cast<std::uint32_t>(Settings.pageScheme));
  if (Settings.fontChoice.letterBase != 0) {
    WriteNumber("FontAsciiBase", static_cast<std::uint32_t>(Settings.fontChoice.letterBase));
  }
  if (Settings.mainView != nullptr) WriteNumber("LastPosition", Settings.mainView->topLine);
  WriteNumber("Flags", Settings.flags);
  if (Settings.currentLesson != 0) WriteNumber("Lesson", Settings.currentLesson);
  SaveLessonPlaces();
  return platform::EndUserStoreBatch();
}

bool SaveReportingFailure(bool (*save)(), bool (*endedFromOutside)()) {
  while (!save()) {
    const int reason = platform::UserStoreWriteError();
    const bool ask = Settings.mainWindow != nullptr && !endedFromOutside();
    if (ask && AskToRetry(reason)) continue;
    if (!ask || endedFromOutside()) TellOnStderr(reason);
    return false;
  }
  return true;
}
