#pragma once
// The start-up load and the exit save of the application's settings record.

// Reads the font, the search pattern, the letter base, the position, the
// Flags word and the lesson into Settings, each with its default when
// missing. Nothing is validated: every value is taken as stored.
void LoadSettings();

// The settings part of the shutdown: writes each value under its condition
// (a value not written keeps what the store held; nothing is deleted), all
// in one replacement of the store's file.
void SaveSettings();
