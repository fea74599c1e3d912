/*
 * Keeps a top line for each lesson in the settings, lesson n at index n - 1, and converts the
 * array to and from the stored bytes. A lesson's line must be noted with KeepLessonPlace before
 * another becomes current, since SaveLessonPlaces takes the view's line for the current lesson
 * alone.
 */
#include "shell/lesson_places.h"

#include <algorithm>
#include <array>

#include "platform/base/heap.h"
#include "resources/resource_ids.h"
#include "shell/settings_record.h"
#include "shell/settings_store.h"
#include "view/reading_view.h"

namespace {

constexpr std::uint32_t PlacesBytes = 2 * LessonCount;

bool IsLesson(std::uint16_t lesson) { return lesson >= 1 && lesson <= LessonCount; }

bool PlacesStored() {
  std::uint8_t* bytes = ReadBytesSized(LessonPlacesValue, nullptr, nullptr);
  const bool stored = bytes != nullptr;
  platform::FreeBytes(bytes);
  return stored;
}

}  // namespace

void KeepLessonPlace(std::uint16_t lesson, std::uint16_t topLine) {
  if (IsLesson(lesson)) Settings.lessonPlaces[lesson - 1] = topLine;
}

std::uint16_t LessonPlace(const ReadingView& view, std::uint16_t lesson) {
  if (!IsLesson(lesson)) return 0;
  // A line kept under another layout can exceed this one's range.
  return std::min(Settings.lessonPlaces[lesson - 1], view.maxTopLine);
}

void LoadLessonPlaces() {
  std::uint32_t length = 0;
  std::uint8_t* bytes = ReadBytesSized(LessonPlacesValue, nullptr, &length);
  for (int i = 0; i < LessonCount; ++i) {
    // Low byte first: 0x2C, 0x01 reads as 300.
    Settings.lessonPlaces[i] =
        bytes && length == PlacesBytes ? static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8) : 0;
  }
  platform::FreeBytes(bytes);
}

void SaveLessonPlaces() {
  if (!Settings.mainView) return;
  bool left = false;
  std::array<std::uint8_t, PlacesBytes> bytes{};
  for (int i = 0; i < LessonCount; ++i) {
    const bool current = i + 1 == Settings.currentLesson;
    // The array's entry for the current lesson may be out of date.
    const std::uint16_t line = current ? Settings.mainView->topLine : Settings.lessonPlaces[i];
    left = left || (!current && line != 0);
    bytes[2 * i] = static_cast<std::uint8_t>(line);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(line >> 8);
  }
  // A value already stored is rewritten even when all other lines are 0, or its old lines would
  // come back at the next start.
  if (left || PlacesStored()) WriteBytes(LessonPlacesValue, bytes.data(), PlacesBytes);
}
