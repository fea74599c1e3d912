#pragma once
// The line each lesson was last read from, so that going back to a lesson
// shows it where it was left, in this run and the next. The current lesson's
// own line is the view's top line (and, between runs, "LastPosition").
#include <cstdint>

struct ReadingView;

// The stored value: one 16-bit line per lesson, lesson 1 first, low byte first.
inline constexpr const char* LessonPlacesValue = "LessonPositions";

// Notes that lesson (1..LessonCount; any other number is ignored) was left
// showing topLine.
void KeepLessonPlace(std::uint16_t lesson, std::uint16_t topLine);

// The top line lesson opens on in view, whose layout is made: where it was
// left, at most the view's last full page.
std::uint16_t LessonPlace(const ReadingView& view, std::uint16_t lesson);

// The start-up read: a value missing or of another length reads as all 0s.
void LoadLessonPlaces();

// The exit save, with the current lesson at the main view's top line. Only
// when the main view exists, and only once a lesson other than the current
// one has a line or the value is stored already, so that a run that never
// left its lesson adds nothing to the store.
void SaveLessonPlaces();
