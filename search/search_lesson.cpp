/*
 * Walks a lesson's runs in order, giving MatchBackward a byte in each to start from, and turns the
 * end it returns into a lesson offset. SearchStartOffset derives the first start from the view's
 * top line and highlight.
 */
#include "search/search_lesson.h"

#include <cstring>
#include <span>

#include "content/article_run.h"
#include "shell/settings_record.h"
#include "search/match_backward.h"
#include "view/line_walker.h"
#include "view/reading_view.h"

SearchMatch SearchLessonText(const std::uint8_t* text, std::uint16_t start) {
  const std::uint8_t* pattern = Settings.searchPattern;
  const std::span<const std::uint8_t> wanted(pattern, std::strlen(reinterpret_cast<const char*>(pattern)));
  if (!text || wanted.empty()) return {};
  bool first = true;
  for (ArticleRun run = ReadArticleRun(text); !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
    const std::size_t textStart = static_cast<std::size_t>(run.text - text);
    const std::size_t terminator = textStart + run.length;
    // With text at 10 and length 5, start 12 searches from 12, start 3 or 15 from the last byte
    // 14, and start 16 skips the run.
    if (first && terminator < start) continue;
    // An empty run has no last byte to start from; first stays set for the next one.
    if (run.length == 0) continue;
    // From start when it lies in this run's text, never from the terminator.
    std::size_t from = terminator - 1;
    if (first && start >= textStart && start < terminator) from = start;
    first = false;
    std::uint16_t length = 0;
    if (const std::uint8_t* end = MatchBackward(run.text, wanted, text + from, &length)) {
      return {static_cast<std::uint16_t>(end - text), length};
    }
  }
  return {};
}

std::uint16_t SearchStartOffset(ReadingView& view) {
  if (!view.lines) return 0;
  const LineEntry& l = *FindFirstLine(&view).line;
  const auto lineEnd = static_cast<std::uint16_t>(l.offset + l.count);
  const bool outside = view.highlightEnd < l.offset || view.highlightEnd > lineEnd;
  const bool nothingHighlighted = view.highlightStart == 0 && view.highlightEnd == 0;
  // For a line at 200 with 40 bytes, no highlight gives 239 and a highlight 210 to 215 gives 209.
  // At the largest top line a highlight elsewhere still counts.
  if (outside && (view.topLine < view.maxTopLine || nothingHighlighted)) {
    return static_cast<std::uint16_t>(lineEnd - 1);
  }
  if (view.highlightStart != l.offset) return static_cast<std::uint16_t>(view.highlightStart - 1);
  if (l.style == 0) return 0;
  const LineEntry& next = (&l)[1];
  return static_cast<std::uint16_t>(next.offset + next.count);
}

std::uint16_t SearchStartOffset() {
  return Settings.mainView ? SearchStartOffset(*Settings.mainView) : 0;
}
