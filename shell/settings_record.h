#pragma once
// The one application-wide state record.
// Zeroed as a whole before anything else runs (ResetSettingsRecord).
#include <cstdint>

#include "platform/base/window_handle.h"
#include "platform/ui/wheel_turn.h"
#include "resources/resource_ids.h"
#include "shell/pointer_press.h"
#include "view/font_choice.h"
#include "view/page_colours.h"

struct ReadingView;

struct WindowExtent {
  std::int32_t width;
  std::int32_t height;
};

// How the main view was last scrolled by a screen, so that the page the
// same paging brings next can be drawn ahead: by nothing since any other
// scroll.
enum class PageTurnBy : std::uint8_t { Nothing, Key, ScrollBar, Click };
struct PageTurn {
  PageTurnBy by;
  bool forward;
};

struct SettingsRecord {
  void* instance;                    // module instance (unused off Win32)
  FontChoice fontChoice;
  std::uint16_t lastPosition;        // TopLine to restore at start, line units
  std::uint32_t flags;               // display and behaviour switches, see flags.h
  std::uint16_t currentLesson;       // 1..5 once start-up has run
  std::uint8_t searchPattern[34];    // up to 33 letter-code bytes and a 0
  std::int32_t surroundingGutter;    // pixels around the main view
  platform::WindowHandle mainWindow;
  platform::WindowHandle toolbar;
  ReadingView* mainView;
  WindowExtent mainWindowExtent;     // recorded at every resize
  platform::WheelRemainder wheelRest;  // the main window's wheel turned and not yet scrolled
  std::uint16_t lessonPlaces[LessonCount];  // the line each lesson was left at (lesson_places.h)
  std::int32_t chosenFontSize;       // the size last chosen in the font dialog; 0: none
  bool comfortableWidth;             // the text column at a comfortable width
  PageScheme pageScheme;             // the page colours chosen (stored)
  bool desktopDark;                  // the desktop prefers dark (not stored)
  PointerPress pointer;              // the left button over the main view
  PageTurn pageTurn;                 // the main view's last scroll, when it paged
  platform::ColorRef desktopSelection[2];  // the desktop's selected text and background (Day's); not stored
  bool desktopSelectionKnown;
};

// The application's record: the font, the letter base and the Flags word
// the settings hold. The views take their display conversion from it when
// these change (display_settings.h); nothing below the shell reads it.
extern SettingsRecord Settings;

// Zeroes the whole record (every field 0 or empty).
void ResetSettingsRecord();
