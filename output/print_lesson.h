#pragma once
// Print: the lesson of a reading view on paper, laid out once for the
// printer's page and painted page by page with a footer and a mark.
#include "platform/base/window_handle.h"
#include "view/reading_view.h"

void PrintLesson(ReadingView* view);

// The command Print, on the main view.
void PrintMainLesson(platform::WindowHandle window);
