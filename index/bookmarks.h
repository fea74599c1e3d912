#pragma once
// The bookmarks: the lessons the user marked, in the order they were
// marked, kept while the program runs and stored as "Bookmarks" (16-bit
// little-endian lesson numbers, then a 0) between runs.
#include <cstdint>

// The bookmarked lessons ended by a 0; none until something is read or added.
extern std::uint16_t* BookmarkList;
// Entries before the ending 0.
extern std::uint16_t BookmarkCount;
// Set by a Cancel to the removal question: later removals do not ask.
extern bool DontAskRemove;

// The stored list, at start-up. A lesson outside 1..5 is dropped and one
// named twice counts once; a value without its ending 0 (or of odd length)
// ends after its last whole number.
void LoadBookmarks();
// At exit: the list with its 0, or two zero bytes without a list.
void SaveBookmarks();
void FreeBookmarks();

// 1 when CurrentLesson is bookmarked, else 0.
int IsBookmarked();
// Adds CurrentLesson at the end (nothing when it is there or memory ran out).
void AddBookmark();
// Removes CurrentLesson; the block is not shrunk.
void RemoveBookmark();
// Command 123: adds CurrentLesson, or removes it after asking (Yes removes,
// No keeps, Cancel removes and stops asking for the rest of the run).
void ToggleBookmark();
