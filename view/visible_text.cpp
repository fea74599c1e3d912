#include "view/visible_text.h"

#include "content/article_run.h"
#include "content/letter_code.h"
#include "view/line_words.h"
#include "view/paint_view.h"

namespace {

// Unicode letters, never reversed by the Reverse setting: reading order is
// what is wanted here, not display order.
constexpr DisplayConversion Unicode{1488, false};

void Append(std::u16string& out, const std::uint8_t* bytes, std::int32_t n) {
  if (n <= 0) return;
  ConversionBuffer buffer{nullptr, 0};
  if (const char16_t* text = ConvertLetterCodeAs(bytes, n, &buffer, Unicode)) out += text;
  ReleaseConversionBuffer(&buffer);
}

// Text stored in display order reads backwards, its brackets mirrored.
std::u16string InReadingOrder(std::u16string shown, bool storedForDisplay) {
  if (storedForDisplay) ReverseForDisplay(shown.data(), static_cast<std::int32_t>(shown.size()));
  return shown;
}

// A line as painted from left to right, then turned into reading order. The
// hanging word stands left of the line in a run stored in reading order and
// right of it in one stored in display order.
std::u16string LineText(const std::uint8_t* text, const LineEntry& line) {
  const bool reversed = (line.style & RunReversed) != 0;
  const std::uint8_t* bytes = text + line.offset;
  std::u16string shown;
  if (line.hang != 0 && !reversed) {
    const std::int32_t length = WordLength(bytes);
    Append(shown, bytes, length);
    shown += u' ';
    bytes = SkipSpaces(bytes + length);
  }
  Append(shown, bytes, line.count);
  if (line.hang != 0 && reversed) {
    const std::uint8_t* at = ReversedHangingWord(text, line);
    shown += u' ';
    Append(shown, at, WordLength(at));
  }
  return InReadingOrder(std::move(shown), reversed);
}

}  // namespace

std::vector<std::u16string> VisibleLines(ReadingView* view) {
  std::vector<std::u16string> lines;
  if (!view || !view->text || !view->lines) return lines;
  const FirstLine first = FindFirstLine(view);
  std::int32_t remaining = first.remaining;
  for (const LineEntry* line = first.line; line->style != 0 && remaining >= line->height; ++line) {
    if (!IsRuleStyle(line->style)) lines.push_back(LineText(view->text, *line));
    remaining -= LineUnits(*line) * line->height;
  }
  return lines;
}

std::u16string LessonHeadingText(const std::uint8_t* lesson) {
  if (!lesson) return {};
  const std::optional<ArticleRun> run = LessonHeading(lesson);
  if (!run) return {};
  std::u16string shown;
  Append(shown, run->text, static_cast<std::int32_t>(run->length));
  return InReadingOrder(std::move(shown), (run->style & RunReversed) != 0);
}
