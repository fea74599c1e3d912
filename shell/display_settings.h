#pragma once
// The display conversion the settings ask for, handed to the views: the
// views themselves never read the settings.
#include "content/letter_code.h"

struct ReadingView;

// The chosen letter base and the Reverse bit of the Flags word.
DisplayConversion SettingsDisplayConversion();

// Gives the view the settings' Reverse (its letter base comes with its
// font, SetViewFont). Nothing without a view.
void TakeReverseSetting(ReadingView* view);
