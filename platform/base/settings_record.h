#pragma once
// The one application-wide state record and the font choice it carries.
// Zeroed as a whole before anything else runs (ResetSettingsRecord).
#include <cstdint>

#include "platform/base/window_handle.h"

struct ReadingView;

// Face (up to 31 UTF-16 units and a 0), size and the letter base: the code
// point at which letter 0 of the letter code is shown (97, 224 or 1488).
struct FontChoice {
  char16_t face[32];
  std::int32_t size;        // 0: default size
  std::int32_t letterBase;
};

struct WindowExtent {
  std::int32_t width;
  std::int32_t height;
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
  void* outlineBitmaps[3];           // glyphs 201..203 of the outline view
  WindowExtent mainWindowExtent;     // recorded at every resize
};

// The application's record. Everything reads LetterBase and Flags from here.
extern SettingsRecord Settings;

// Zeroes the whole record (every field 0 or empty).
void ResetSettingsRecord();
