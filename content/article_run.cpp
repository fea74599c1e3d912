/*
 * Walks a lesson in place: each read turns the bytes at a position into a run whose next is where
 * the following read starts. The lesson queries below use the read without an end, so they need an
 * intact end marker. Nothing is copied, so a run's pointers last only as long as the lesson's
 * bytes.
 */
#include "content/article_run.h"

#include <cstring>

ArticleRun ReadArticleRun(const std::uint8_t* at) {
  ArticleRun run{at, at[0], 0, nullptr, 0, at};
  // The marker may be the last byte, so at[1] is not touched; next stays on the marker.
  if (run.style == 0) return run;
  run.measure = at[1];
  run.text = at + 2;
  run.length = std::strlen(reinterpret_cast<const char*>(run.text));
  run.next = run.text + run.length + 1;
  return run;
}

ArticleRun ReadArticleRun(const std::uint8_t* at, const std::uint8_t* end) {
  ArticleRun run{at, at < end ? at[0] : std::uint8_t{0}, 0, nullptr, 0, at};
  if (run.style == 0) return run;
  run.measure = at + 1 < end ? at[1] : 0;
  // With only the style byte before end, text is end and the search covers 0 bytes.
  run.text = at + 2 < end ? at + 2 : end;
  const void* zero = std::memchr(run.text, 0, static_cast<std::size_t>(end - run.text));
  if (zero) {
    run.length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - run.text);
    run.next = run.text + run.length + 1;
  } else {
    run.length = static_cast<std::size_t>(end - run.text);
    run.next = end;  // reads as the end marker
  }
  return run;
}

bool IsLayableLesson(const std::uint8_t* lesson) {
  const ArticleRun first = ReadArticleRun(lesson);
  return !IsEndOfLesson(first) && (IsRuleStyle(first.style) || first.length > 0);
}

std::optional<ArticleRun> LessonHeading(const std::uint8_t* lesson) {
  const ArticleRun first = ReadArticleRun(lesson);
  if (first.style != HeadingStyle) return std::nullopt;
  return first;
}

std::optional<ArticleRun> LessonSubheading(const std::uint8_t* lesson) {
  const std::optional<ArticleRun> heading = LessonHeading(lesson);
  if (!heading) return std::nullopt;
  const ArticleRun second = ReadArticleRun(heading->next);
  if (second.style != SubheadingStyle) return std::nullopt;
  return second;
}

std::size_t LessonLength(const std::uint8_t* lesson) {
  ArticleRun run = ReadArticleRun(lesson);
  while (!IsEndOfLesson(run)) run = ReadArticleRun(run.next);
  // start is now on the end marker: DC 00 61 62 00 00 gives 5.
  return static_cast<std::size_t>(run.start - lesson);
}
