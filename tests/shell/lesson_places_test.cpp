// The line each lesson was left at, as the store keeps it between runs.
#include "shell/lesson_places.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "shell/settings_load_save.h"
#include "shell/settings_record.h"
#include "tests/platform/store/scratch_config_home.h"
#include "tests/support/case_name.h"
#include "view/reading_view.h"

namespace {

using Places = std::array<std::uint16_t, LessonCount>;

const std::string SettingsHead =
    "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n";

Places Loaded() {
  Places places{};
  std::copy(std::begin(Settings.lessonPlaces), std::end(Settings.lessonPlaces), places.begin());
  return places;
}

struct LoadCase {
  const char* name;
  std::string valueLine;  // "LessonPositions" as stored; empty: missing
  Places expected;
};

class LessonPlacesLoad : public ::testing::TestWithParam<LoadCase> {};

// Five lines of two bytes, low byte first; anything else is no line at all.
TEST_P(LessonPlacesLoad, ReadsFiveLinesOrNone) {
  ScratchConfigHome scratch;
  ScratchConfigHome::PutStoreFile(SettingsHead + "\"Lesson\"=dword:00000002\n" + GetParam().valueLine);
  ResetSettingsRecord();
  LoadSettings();
  EXPECT_EQ(Loaded(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LessonPlacesLoad,
    ::testing::Values(
        LoadCase{"Missing", "", {}},
        LoadCase{"FiveLines", "\"LessonPositions\"=hex:01,00,00,01,ff,ff,00,00,07,00\n", {1, 256, 0xFFFF, 0, 7}},
        LoadCase{"OneByteShort", "\"LessonPositions\"=hex:01,00,00,01,ff,ff,00,00,07\n", {}},
        LoadCase{"OneLineLonger", "\"LessonPositions\"=hex:01,00,00,01,ff,ff,00,00,07,00,05,00\n", {}},
        LoadCase{"NoBytes", "\"LessonPositions\"=hex:\n", {}},
        LoadCase{"ANumber", "\"LessonPositions\"=dword:00000009\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SaveCase {
  const char* name;
  std::string storedBefore;  // the value line before the save; empty: none
  Places places;             // the lines the run keeps
  bool mainView;
  std::string storedAfter;   // the value line after the save; empty: none
};

class LessonPlacesSave : public ::testing::TestWithParam<SaveCase> {};

// The current lesson (2) is stored at the main view's top line, 0x1234.
TEST_P(LessonPlacesSave, StoresFiveLinesOnceALessonWasLeft) {
  const SaveCase& c = GetParam();
  ScratchConfigHome scratch;
  ScratchConfigHome::PutStoreFile(SettingsHead + c.storedBefore);
  ResetSettingsRecord();
  ReadingView view{};
  view.topLine = 0x1234;
  if (c.mainView) Settings.mainView = &view;
  Settings.currentLesson = 2;
  std::copy(c.places.begin(), c.places.end(), Settings.lessonPlaces);
  ASSERT_TRUE(SaveSettings());
  Settings.mainView = nullptr;

  const std::string file = ScratchConfigHome::StoreFileText();
  const std::size_t at = file.find("\"LessonPositions\"");
  const std::string line = at == std::string::npos ? "" : file.substr(at, file.find('\n', at) + 1 - at);
  EXPECT_EQ(line, c.storedAfter);
}

const std::string OldLines = "\"LessonPositions\"=hex:00,00,09,00,00,00,00,00,00,00\n";

INSTANTIATE_TEST_SUITE_P(
    Conditions, LessonPlacesSave,
    ::testing::Values(
        SaveCase{"LinesOfOtherLessons", "", {0, 9, 0, 0, 300}, true,
                 "\"LessonPositions\"=hex:00,00,34,12,00,00,00,00,2c,01\n"},
        SaveCase{"NoLessonLeftAddsNothing", "", {}, true, ""},
        SaveCase{"CurrentLineOfAnEarlierRunIsNotALeftLesson", "", {0, 7, 0, 0, 0}, true, ""},
        SaveCase{"StoredLinesAreBroughtUpToDate", OldLines, {}, true,
                 "\"LessonPositions\"=hex:00,00,34,12,00,00,00,00,00,00\n"},
        SaveCase{"NoMainViewKeepsStored", OldLines, {5, 0, 0, 0, 0}, false, OldLines}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
