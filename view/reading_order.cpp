/*
 * Finds the run of a lesson that holds an offset and clips a piece of that run to a span of
 * reading places. A cursor keeps its run and position between calls, so growing offsets carry on
 * from there. The clipping keeps no state and works from the run it is given.
 */
#include "view/reading_order.h"

#include <algorithm>

#include "content/article_run.h"

namespace {

std::optional<RunSpan> SpanOf(const std::uint8_t* text, const ArticleRun& run) {
  if (IsEndOfLesson(run)) return std::nullopt;
  return RunSpan{static_cast<std::uint16_t>(run.text - text), static_cast<std::uint16_t>(run.length),
                 !IsRuleStyle(run.style) && (run.style & RunReversed) != 0};
}

bool Holds(const RunSpan& run, std::uint16_t offset) {
  // The second test lets an empty run hold its own start.
  return offset >= run.start && (offset < run.start + run.length || offset == run.start);
}

}  // namespace

std::optional<RunSpan> RunAt(const std::uint8_t* text, std::uint16_t offset) {
  return RunCursor(text).Holding(offset);
}

RunCursor::RunCursor(const std::uint8_t* text) : text_(text), at_(text) {}

std::optional<RunSpan> RunCursor::Holding(std::uint16_t offset) {
  if (!text_) return std::nullopt;
  if (current_ && Holds(*current_, offset)) return current_;
  // Offsets before the current run start the walk again.
  if (current_ && offset < current_->start) {
    at_ = text_;
    current_.reset();
  }
  while (true) {
    const ArticleRun run = ReadArticleRun(at_);
    const std::optional<RunSpan> span = SpanOf(text_, run);
    // at_ has not moved yet, so a run starting beyond offset is looked at again on the next call.
    if (!span || span->start > offset) return std::nullopt;
    at_ = run.next;
    current_ = span;
    if (Holds(*span, offset)) return span;
  }
}

StoredPart PartInPlaces(const RunSpan& run, std::uint16_t offset, std::int32_t count, std::uint16_t first,
                        std::uint16_t last) {
  if (count <= 0) return {offset, offset};
  const std::int32_t end = offset + count;
  if (!run.reversed) {
    const std::int32_t from = std::max<std::int32_t>(offset, first);
    const std::int32_t to = std::min<std::int32_t>(end, last + 1);
    if (from >= to) return {offset, offset};
    return {static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to)};
  }
  // Places of the piece: from the place of its last byte up to that of its first.
  const std::int32_t mirror = 2 * run.start + run.length - 1;
  // With start 10 and length 5, mirror is 24: bytes 10 to 12 have places 14 down to 12, so places
  // 13 to 20 clip to 13 and 14, giving from 10, to 12.
  const std::int32_t a = std::max<std::int32_t>(first, mirror - (end - 1));
  const std::int32_t b = std::min<std::int32_t>(last, mirror - offset);
  if (a > b) return {offset, offset};
  return {static_cast<std::uint16_t>(mirror - b), static_cast<std::uint16_t>(mirror - a + 1)};
}
