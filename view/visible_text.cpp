#include "view/visible_text.h"

#include "content/article_run.h"
#include "content/letter_code.h"
#include "view/line_walker.h"

namespace {

// Unicode letters, never reversed by the Reverse setting: reading order is
// what is wanted here, not display order.
constexpr DisplayConversion Unicode{1488, false};

void Append(std::u16string& out, const std::uint8_t* bytes, std::int32_t n) {
  if (n <= 0) return;
  ConversionBuffer buffer{nullptr, 0};
  if (const char16_t* text = ConvertLetterCode(bytes, n, &buffer, Unicode)) out += text;
  ReleaseConversionBuffer(&buffer);
}

// Text stored in display order reads backwards, its brackets mirrored.
std::u16string InReadingOrder(std::u16string shown, bool storedForDisplay) {
  if (storedForDisplay) ReverseForDisplay(shown.data(), static_cast<std::int32_t>(shown.size()));
  return shown;
}

// A line as painted from left to right, then turned into reading order. The
// hanging word stands left of the body in a run stored in reading order and
// right of it in one stored in display order.
std::u16string LineText(const std::uint8_t* text, const LineEntry& line) {
  const LinePieces pieces = SplitLine(text, line);
  const bool reversed = (line.style & RunReversed) != 0;
  std::u16string shown;
  if (pieces.word && !reversed) {
    Append(shown, pieces.word, pieces.wordLength);
    shown += u' ';
  }
  Append(shown, pieces.body, line.count);
  if (pieces.word && reversed) {
    shown += u' ';
    Append(shown, pieces.word, pieces.wordLength);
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
    remaining -= LineUnits(line->style) * line->height;
  }
  return lines;
}

LessonAsRead ReadLessonText(ReadingView* view) {
  LessonAsRead read;
  if (!view || !view->text || !view->lines) return read;
  const LineEntry* top = FindFirstLine(view).line;
  bool topFound = false;
  for (const LineEntry* line = view->lines; line->style != 0; ++line) {
    if (line == top) topFound = true;
    if (IsRuleStyle(line->style)) continue;
    if (!read.lineStarts.empty()) read.text += u'\n';
    read.lineStarts.push_back(static_cast<std::int32_t>(read.text.size()));
    if (topFound) {
      // The first text line at or below the top line.
      read.topOffset = read.lineStarts.back();
      topFound = false;
      top = nullptr;
    }
    read.text += LineText(view->text, *line);
  }
  // A view whose top shows only rules below the last text line keeps its caret on that line.
  if (topFound && !read.lineStarts.empty()) read.topOffset = read.lineStarts.back();
  return read;
}

std::u16string LessonHeadingText(const std::uint8_t* lesson) {
  if (!lesson) return {};
  const std::optional<ArticleRun> run = LessonHeading(lesson);
  if (!run) return {};
  std::u16string shown;
  Append(shown, run->text, static_cast<std::int32_t>(run->length));
  return InReadingOrder(std::move(shown), (run->style & RunReversed) != 0);
}
