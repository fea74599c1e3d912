#include "view/visible_text.h"

#include <algorithm>

#include "content/article_run.h"
#include "content/letter_code.h"
#include "view/line_walker.h"
#include "view/reading_order.h"
#include "view/text_selection.h"

namespace {

// Unicode letters, never reversed by the Reverse setting: reading order is
// what is wanted here, not display order.
constexpr DisplayConversion Unicode{1488, false};

// A line's text with, for each unit, the lesson byte it shows (NoByte for
// what is put in between).
struct ReadLine {
  std::u16string text;
  std::vector<std::int32_t> bytes;
};

void Append(ReadLine& out, const std::uint8_t* text, const std::uint8_t* bytes, std::int32_t n) {
  if (n <= 0) return;
  ConversionBuffer buffer{nullptr, 0};
  if (const char16_t* converted = ConvertLetterCode(bytes, n, &buffer, Unicode)) {
    const std::u16string piece(converted);
    out.text += piece;
    // One unit a byte; anything past that stands for no byte of its own.
    const auto first = static_cast<std::int32_t>(bytes - text);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(piece.size()); ++i) out.bytes.push_back(i < n ? first + i : NoByte);
  }
  ReleaseConversionBuffer(&buffer);
}

void AppendSpace(ReadLine& out) {
  out.text += u' ';
  out.bytes.push_back(NoByte);
}

// Text stored in display order reads backwards, its brackets mirrored.
void InReadingOrder(ReadLine& line, bool storedForDisplay) {
  if (!storedForDisplay) return;
  ReverseForDisplay(line.text.data(), static_cast<std::int32_t>(line.text.size()));
  std::reverse(line.bytes.begin(), line.bytes.end());
}

// A line as painted from left to right, then turned into reading order. The
// hanging word stands left of the body in a run stored in reading order and
// right of it in one stored in display order.
ReadLine LineText(const std::uint8_t* text, const LineEntry& line) {
  const LinePieces pieces = SplitLine(text, line);
  const bool reversed = (line.style & RunReversed) != 0;
  ReadLine read;
  if (pieces.word && !reversed) {
    Append(read, text, pieces.word, pieces.wordLength);
    AppendSpace(read);
  }
  Append(read, text, pieces.body, line.count);
  if (pieces.word && reversed) {
    AppendSpace(read);
    Append(read, text, pieces.word, pieces.wordLength);
  }
  InReadingOrder(read, reversed);
  return read;
}

}  // namespace

std::vector<std::u16string> VisibleLines(ReadingView* view) {
  std::vector<std::u16string> lines;
  if (!view || !view->text || !view->lines) return lines;
  const FirstLine first = FindFirstLine(view);
  std::int32_t remaining = first.remaining;
  for (const LineEntry* line = first.line; line->style != 0 && remaining >= line->height; ++line) {
    if (!IsRuleStyle(line->style)) lines.push_back(LineText(view->text, *line).text);
    remaining -= LineUnits(line->style) * line->height;
  }
  return lines;
}

LessonAsRead ReadLessonText(ReadingView* view) {
  LessonAsRead read;
  if (!view || !view->text || !view->lines) return read;
  std::int32_t unit = 0;
  for (const LineEntry* line = view->lines; line->style != 0; unit += LineUnits(line->style), ++line) {
    if (IsRuleStyle(line->style)) continue;
    if (!read.lineStarts.empty()) {
      read.text += u'\n';
      read.bytes.push_back(NoByte);
    }
    read.lineStarts.push_back(static_cast<std::int32_t>(read.text.size()));
    read.lineUnits.push_back(unit);
    ReadLine shown = LineText(view->text, *line);
    read.text += shown.text;
    read.bytes.insert(read.bytes.end(), shown.bytes.begin(), shown.bytes.end());
  }
  read.topOffset = TopTextOffset(*view, read);
  return read;
}

std::int32_t TopTextOffset(const ReadingView& view, const LessonAsRead& read) {
  if (read.lineStarts.empty()) return 0;
  // The line at the top is the first that begins at the top line or below
  // it (a top line on a gap shows the line after the gap), as painting
  // finds it; a top line past the end is the last page's.
  const std::int32_t top = view.topLine > view.unitCount ? view.maxTopLine : view.topLine;
  const auto first = std::lower_bound(read.lineUnits.begin(), read.lineUnits.end(), top);
  // A view whose top shows only rules below the last text line keeps its caret on that line.
  if (first == read.lineUnits.end()) return read.lineStarts.back();
  return read.lineStarts[static_cast<std::size_t>(first - read.lineUnits.begin())];
}

std::u16string LessonHeadingText(const std::uint8_t* lesson) {
  if (!lesson) return {};
  const std::optional<ArticleRun> run = LessonHeading(lesson);
  if (!run) return {};
  ReadLine shown;
  Append(shown, run->text, run->text, static_cast<std::int32_t>(run->length));
  InReadingOrder(shown, (run->style & RunReversed) != 0);
  return shown.text;
}

std::optional<TextRange> SelectedTextRange(const ReadingView& view, const LessonAsRead& read) {
  const std::optional<PlaceSpan> places = SelectedPlaces(view);
  if (!places || !view.text) return std::nullopt;
  std::optional<TextRange> range;
  std::optional<RunSpan> run;
  for (std::size_t i = 0; i < read.bytes.size(); ++i) {
    const std::int32_t byte = read.bytes[i];
    if (byte == NoByte) continue;
    const auto offset = static_cast<std::uint16_t>(byte);
    if (!run || offset < run->start || offset >= run->start + run->length) run = RunAt(view.text, offset);
    if (!run) continue;
    const std::uint16_t place = ReadingPlace(*run, offset);
    if (place < places->first || place > places->last) continue;
    const auto unit = static_cast<std::int32_t>(i);
    if (!range) range = TextRange{unit, unit + 1};
    range->start = std::min(range->start, unit);
    range->end = std::max(range->end, unit + 1);
  }
  return range;
}
