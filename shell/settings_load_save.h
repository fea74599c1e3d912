#pragma once
// The start-up load and the exit save of the application's settings record.

#include <cstdint>

// The font sizes the reading view can show, in points (0, the default size,
// besides them).
inline constexpr std::int32_t MinFontSize = 6;
inline constexpr std::int32_t MaxFontSize = 72;

// Reads the font, the size last chosen in the font dialog (missing: the
// stored size), Comfortable Width (missing: off), the page colours (missing or unknown: as the desktop), the search pattern, the letter base, the position, the
// Flags word and the lesson into Settings, each with its default when
// missing. A value the window cannot show (a damaged file) is read as what
// it can: a letter base other than 97, 224 and 1488 as the default 1488, a
// size outside MinFontSize..MaxFontSize as the nearer of the two; every other
// value is taken as stored.
// Then the bookmarks (through the loader their owner installs).
void LoadSettings();

// The bookmarks' start-up load, run last by LoadSettings. Returns the
// previous one; none loads nothing.
using BookmarkLoader = void (*)();
BookmarkLoader SetBookmarkLoader(BookmarkLoader loader);

// The settings part of the shutdown: writes each value under its condition
// (a value not written keeps what the store held; nothing is deleted), all
// in one replacement of the store's file (or into the batch around it).
// False when the store's file could not be written; the old one stands.
bool SaveSettings();

// The exit save and what a failure of it tells: save runs until it answers
// true. While the window is up (File > Exit, closing it) a failure asks in a
// message box, with the reason, whether to try again (Retry) or leave
// without saving (Cancel); at a logout or a signal (endedFromOutside answers
// true, also when one comes while the box is up) or without a window it
// writes one line to stderr. True when the save worked.
bool SaveReportingFailure(bool (*save)(), bool (*endedFromOutside)());
