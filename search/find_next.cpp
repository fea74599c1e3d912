#include "search/find_next.h"

#include "content/article_run.h"
#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "resources/product_names.h"
#include "shell/settings_record.h"
#include "search/search_banner.h"
#include "search/search_lesson.h"
#include "shell/lesson_places.h"
#include "shell/main_view.h"
#include "shell/menu_checks.h"
#include "shell/navigation.h"
#include "view/line_layout.h"
#include "view/paint_view.h"
#include "view/reading_view.h"
#include "view/view_status.h"

namespace {

// The view takes text over when it lays out; a lesson that cannot be laid
// out leaves the view showing what it showed, with its scroll position,
// highlight and line table.
bool TakeOverLesson(ReadingView* view, std::uint8_t* text) {
  if (!IsLayableLesson(text)) return false;
  std::uint8_t* shown = view->text;
  const std::uint16_t topLine = view->topLine, highlightStart = view->highlightStart,
                      highlightEnd = view->highlightEnd;
  const PaintedPage painted = view->painted;
  if (LayOutText(view, text, PreviousText::Keep) == ViewOk) {
    if (shown != text) platform::FreeBytes(shown);
    return true;
  }
  // Short of memory part way: the lesson shown is laid out again into the
  // room it had before, which gives its table back as it was.
  LayOutText(view, shown, PreviousText::Keep);
  view->topLine = topLine;
  view->highlightStart = highlightStart;
  view->highlightEnd = highlightEnd;
  view->painted = painted;
  return false;
}

// Walks the other lessons after the current one, wrapping after the last.
// On a match the lesson becomes current and the view takes its text over.
SearchMatch SearchOtherLessons(ReadingView* view) {
  const int current = Settings.currentLesson;
  const std::uint16_t leftAt = view->topLine;
  for (int step = 1; step < LessonCount; ++step) {
    const int i = (current - 1 + step + LessonCount) % LessonCount + 1;
    std::uint8_t* text = LoadContent(i, nullptr);
    if (!text) continue;
    const SearchMatch match = SearchLessonText(text, 0);
    if (match.end != 0 && TakeOverLesson(view, text)) {
      KeepLessonPlace(static_cast<std::uint16_t>(current), leftAt);
      SetCurrentLesson(static_cast<std::uint16_t>(i));
      return match;
    }
    if (view->text != text) platform::FreeBytes(text);
  }
  return {};
}

}  // namespace

int FindNext(platform::WindowHandle owner) {
  ReadingView* view = Settings.mainView;
  if (Settings.searchPattern[0] == 0 || !view) return 0;
  SearchMatch match{};
  if (view->text) match = SearchLessonText(view->text, SearchStartOffset(*view));
  if (match.end == 0) match = SearchOtherLessons(view);
  if (match.end == 0 && view->text) match = SearchLessonText(view->text, 0);
  if (match.end == 0) {
    platform::MessageBox(owner, u"Not Found!", ProductName16, platform::MB_OK);
    return 0;
  }
  ScrollToOffset(view, match.end);
  RedrawMain(Settings.mainWindow);
  view->highlightStart = static_cast<std::uint16_t>(match.end - match.length + 1);
  view->highlightEnd = static_cast<std::uint16_t>(match.end + 1);
  PaintView(view, PaintBackground::Clear);
  // The menu's Bookmark mark fits the lesson now shown, whoever searched.
  UpdateBookmarkCheck(Settings.mainWindow, CheckMode::Set);
  ShowSearchBanner(view);
  return 1;
}

void SearchAgain(platform::WindowHandle window) { FindNext(window); }
