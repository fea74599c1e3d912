#pragma once
// Moving between the five lessons, with wrap-around.
#include <cstdint>

#include "platform/base/window_handle.h"
#include "resources/resource_ids.h"

// Makes lesson n current (0: only makes sure some lesson is); a change of
// lesson resets LastPosition to 0.
void SetCurrentLesson(std::uint16_t n);

// Shows lesson n where it was left (lesson_places.h), from its start when
// it is the lesson shown already. False, with nothing changed, when the
// lesson cannot be loaded.
bool LoadLesson(platform::WindowHandle window, int n);

// The next (+1) or previous (-1) lesson; after 5 comes 1, before 1 comes 5.
void StepLesson(platform::WindowHandle window, int d);
void NextLesson(platform::WindowHandle window);
void PreviousLesson(platform::WindowHandle window);
