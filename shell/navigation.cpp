/*
 * Moves the main view from lesson to lesson. StepLesson wraps the number and hands it to
 * LoadLesson, which makes it current and fetches the text before it touches the view, so a failed
 * load leaves the old page laid out.
 */
#include "shell/navigation.h"

#include "shell/lesson_places.h"
#include "shell/main_view.h"
#include "shell/menu_checks.h"
#include "shell/settings_record.h"
#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "view/line_layout.h"
#include "view/reading_view.h"

void SetCurrentLesson(std::uint16_t n) {
  if (n == 0) {
    if (Settings.currentLesson == 0) {
      Settings.currentLesson = 1;
      Settings.lastPosition = 0;
    }
    return;
  }
  if (Settings.currentLesson == n) return;
  Settings.currentLesson = n;
  Settings.lastPosition = 0;
}

bool LoadLesson(platform::WindowHandle window, int n) {
  const std::uint16_t previous = Settings.currentLesson;
  SetCurrentLesson(static_cast<std::uint16_t>(n));
  std::uint8_t* text = LoadContent(Settings.currentLesson, nullptr);
  if (!text || !Settings.mainView) {
    // Without a main view the text may have loaded all the same, so it is released here.
    platform::FreeBytes(text);
    Settings.currentLesson = previous;
    return false;
  }
  ReadingView* view = Settings.mainView;
  const bool moved = Settings.currentLesson != previous;
  // The old lesson's line is taken while the view still holds that lesson's layout.
  if (moved) KeepLessonPlace(previous, view->topLine);
  LayOutText(view, text, PreviousText::Release);
  view->topLine = moved ? LessonPlace(*view, Settings.currentLesson) : 0;
  RedrawMain(window);
  UpdateBookmarkCheck(window, CheckMode::Set);
  return true;
}

void StepLesson(platform::WindowHandle window, int d) {
  // Kept as a signed int: from lesson 1 a step of -1 gives 0, which must wrap here, because
  // SetCurrentLesson takes 0 as keeping the current lesson.
  int n = Settings.currentLesson + d;
  if (n > LessonCount) {
    n = 1;
  } else if (n < 1) {
    n = LessonCount;
  }
  LoadLesson(window, n);
}

void NextLesson(platform::WindowHandle window) { StepLesson(window, +1); }
void PreviousLesson(platform::WindowHandle window) { StepLesson(window, -1); }
