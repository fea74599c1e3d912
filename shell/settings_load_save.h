#pragma once
// The start-up load and the exit save of the application's settings record.

// Reads the font, the search pattern, the letter base, the position, the
// Flags word and the lesson into Settings, each with its default when
// missing. Nothing is validated: every value is taken as stored.
// Then the outline glyphs 201..203 and the bookmarks (through the loader
// their owner installs).
void LoadSettings();

// The bookmarks' start-up load, run last by LoadSettings. Returns the
// previous one; none loads nothing.
using BookmarkLoader = void (*)();
BookmarkLoader SetBookmarkLoader(BookmarkLoader loader);

// Deletes the outline glyphs LoadSettings loaded (at shutdown).
void ReleaseOutlineBitmaps();

// The settings part of the shutdown: writes each value under its condition
// (a value not written keeps what the store held; nothing is deleted), all
// in one replacement of the store's file.
void SaveSettings();
