/*
 * Wraps a lesson's runs into the view's line table, with one entry for a text line or a rule.
 * LayOutText resets what the view kept from the last layout, then feeds run after run to one
 * Layout, which carries the indentation, font metrics and line count onward. Order matters: the
 * plain font is selected before the column is computed from it, and Close ends the table before
 * the largest topLine is worked out. When memory runs out the loop stops, but the table is still
 * closed and the font put back.
 */
#include "view/line_layout.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/heap.h"
#include "content/article_run.h"
#include "view/line_table.h"

namespace {

// s is indent plus any hanging space. A right-aligned line ends s short of the column's right
// edge; a centred one halves the space left over and is moved by indent alone. With column.x 10,
// column.width 300, indent 20, s 50 and width 100 the results are 60 (left), 160 (right) and 105
// (centre).
std::uint16_t AlignedX(TextColumn column, std::uint8_t style, std::int32_t indent, std::int32_t s, std::int32_t width) {
  switch (style & RunAlignMask) {
    case RunAlignRight: return static_cast<std::uint16_t>(column.x + column.width - s - width);
    case RunAlignCentre: return static_cast<std::uint16_t>(column.x + indent + (column.width - s - width) / 2);
    default: return static_cast<std::uint16_t>(column.x + s);
  }
}

// State carried through one layout.
struct Layout {
  ReadingView* view;
  std::uint8_t* text;
  std::uint32_t lines = 0;          // laid out so far
  std::uint16_t lineHeight = 0;
  std::int32_t maxCharWidth = 0;
  std::uint32_t currentStyle = RunPlain;
  std::uint16_t runningIndent = 0;
  std::uint32_t units = 0;          // line units of those lines
  TextColumn column{};              // where the lines go, from the plain font's letters

  // Growing can replace view->lines, so the address is taken afterwards and holds only until the
  // next call.
  LineEntry* NextEntry() {
    if (lines >= view->lineCapacity && GrowLineTable(view, lines) != 0) return nullptr;
    return &view->lines[lines];
  }

  void ReadMetrics() {
    const platform::TextMetrics tm = view->dc->GetTextMetrics();
    lineHeight = static_cast<std::uint16_t>(tm.tmHeight);
    maxCharWidth = tm.tmMaxCharWidth;
  }

  // Selects no font: the line is as high as the font of the last text run, or the plain font
  // before any. A measure of 0 makes no line and is not a failure.
  bool LayOutRule(const std::uint8_t* runText, std::uint8_t style, std::uint8_t m) {
    if (m == 0) return true;
    LineEntry* entry = NextEntry();
    if (!entry) return false;
    // Up to 160 the measure is in pixels; above that each step is 2 per cent of the column, so 185
    // in a column of 300 gives 25 * 300 * 2 / 100 = 150.
    std::int32_t length = m <= 160 ? m : (m - 160) * column.width * 2 / 100;
    if (length > column.width) length = column.width;
    std::int32_t x = column.x;
    if ((style & RunAlignMask) == RunAlignRight) x = column.x + column.width - length;
    if ((style & RunAlignMask) == RunAlignCentre) x = column.x + (column.width - length) / 2;
    *entry = LineEntry{static_cast<std::uint16_t>(runText - text), 0, static_cast<std::uint16_t>(x), 0,
                       static_cast<std::uint16_t>(length), lineHeight, style};
    units += LineUnits(style);
    ++lines;
    return true;
  }

  bool LayOutRun(const std::uint8_t* runText, std::int32_t length, std::uint8_t style, std::int32_t hang) {
    if (VariantKey(currentStyle) != VariantKey(style)) {
      SelectStyleFont(view, style);
      ReadMetrics();
    }
    currentStyle = style;
    std::int32_t remaining = length;
    std::int32_t w = 0;
    if (hang != 0) {
      // LayOutText stored the whole measure, so bits 6 and 7 are cleared here lest they count as
      // indentation. With hang 2 and maxCharWidth 20 the hanging space is 30 pixels.
      runningIndent &= 0xFF3F;
      w = (hang + 1) * maxCharWidth / 2;
    }
    // A reversed run is filled from its last stored byte: lay out a reversed
    // copy and map each line back to the stored bytes it shows.
    const bool reversed = style & RunReversed;
    std::uint8_t* copy = nullptr;
    const std::uint8_t* base = runText;
    if (reversed) {
      copy = static_cast<std::uint8_t*>(platform::AllocBytes(std::size_t(length)));
      if (!copy) return false;
      std::reverse_copy(runText, runText + length, copy);
      base = copy;
    }
    const auto runOffset = static_cast<std::int32_t>(runText - text);
    // Where the trailing spaces start: a line reaching them finishes the run.
    std::int32_t contentEnd = length;
    while (contentEnd > 0 && base[contentEnd - 1] == ' ') --contentEnd;

    // An indentation as wide as the column would leave no pixels for text.
    if (runningIndent >= column.width) runningIndent = 0;
    std::int32_t p = 0;
    bool ok = true;
    for (;;) {
      while (p < length && base[p] == ' ') {
        ++p;
        --remaining;
      }
      if (p >= length) break;
      LineEntry* entry = NextEntry();
      if (!entry) {
        ok = false;
        break;
      }
      std::int32_t available = column.width - runningIndent;
      std::int32_t take = remaining;
      std::int32_t start = p;
      // Only a hanging run's first line has w set: its word and the spaces after it are passed
      // over, and the body alone is measured.
      if (w != 0) {
        while (start < length && base[start] != ' ') ++start;
        while (start < length && base[start] == ' ') ++start;
        take -= start - p;
        available = std::max(0, available - w);
      }
      const std::int32_t offeredWidth = available;
      MeasureFit(view->dc, view->font.letterBase, base + start, &available, &take);
      // The cut falls inside a word, so go back to the last space or hyphen; a hyphen stays on the
      // line. In "re-enter now" a fit of 5 bytes becomes 3, "re-". Without either, the word is
      // split where the width ends.
      if (start + take < length && base[start + take] != ' ') {
        for (std::int32_t k = take - 1; k >= 1; --k) {
          const std::uint8_t b = base[start + k];
          if (b == ' ' || b == '-') {
            take = b == ' ' ? k : k + 1;
            available = offeredWidth;
            MeasureFit(view->dc, view->font.letterBase, base + start, &available, &take);
            break;
          }
        }
      }
      if (take == 0 && start == p) {
        // Not one byte fits: the line takes one anyway, so the layout advances.
        take = 1;
        available = INT_MAX;
        MeasureFit(view->dc, view->font.letterBase, base + start, &available, &take);
      }
      const std::int32_t consumed = take + (start - p);
      // In a run of 10 reversed bytes, a line taking the first 4 of the copy shows stored bytes 6
      // to 9, so its offset is 10 - 0 - 4 = 6.
      entry->offset = static_cast<std::uint16_t>(reversed ? runOffset + length - start - take : runOffset + p);
      entry->count = static_cast<std::uint16_t>(take);
      entry->width = static_cast<std::uint16_t>(available);
      entry->height = lineHeight;
      entry->hang = static_cast<std::uint16_t>(w);
      const std::int32_t s = runningIndent + w;
      entry->x = AlignedX(column, style, runningIndent, s, entry->width);
      // The hanging space joins the indentation, so later lines start under the body, as does a
      // following run that continues it.
      runningIndent = static_cast<std::uint16_t>(s);
      w = 0;
      // Spaces left over after the run's last word belong to that line.
      entry->style = p + consumed >= contentEnd ? style : style & ~RunGap;
      units += LineUnits(entry->style);
      p += consumed;
      remaining -= consumed;
      ++lines;
    }
    platform::FreeBytes(copy);
    return ok;
  }

  // Ends the table after the lines made so far and counts their units.
  void Close() {
    // The table has one entry beyond its capacity, so the end mark fits even when it is full. The
    // last line then loses its gap, as nothing follows it.
    view->lines[lines] = LineEntry{};
    view->lineCount = static_cast<std::uint16_t>(lines);
    view->unitCount = static_cast<std::uint16_t>(units);
    if (lines > 0 && (view->lines[lines - 1].style & RunGap)) {
      view->lines[lines - 1].style &= ~RunGap;
      --view->unitCount;
    }
  }
};

}  // namespace

std::int32_t LayOutText(ReadingView* view, std::uint8_t* text, PreviousText previous) {
  if (!view) return ViewMissing;
  // Whatever becomes of the lines below, they are not those of before.
  static std::uint64_t lastMark = 0;
  view->layoutMark = ++lastMark;
  view->highlightStart = view->highlightEnd = 0;
  view->unitCount = view->maxTopLine = 0;
  view->painted = {};
  // A selection names letters of the text it was made on.
  if (text != view->text) view->selection = {};
  // The same block may be laid out again and must not be freed. Clearing view->text keeps a later
  // failure from leaving a released pointer.
  const auto releaseOld = [&] {
    if (view->text != text) platform::FreeBytes(view->text);
    view->text = nullptr;
  };
  if (!text) {
    if (previous == PreviousText::Release) releaseOld();
    return ViewNoText;
  }
  // Checked before the release, so a rejected text leaves the view its old one.
  if (!IsLayableLesson(text)) return ViewBadText;
  if (previous == PreviousText::Release) releaseOld();

  if ((!view->lines || view->lineCapacity == 0) && !MakeLineTable(view->lines, view->lineCapacity, LineTableStep))
    return ViewNoMemory;

  Layout layout{view, text};
  platform::FontHandle saved = SelectStyleFont(view, RunPlain);
  layout.ReadMetrics();
  layout.column = ViewTextColumn(*view, view->dc->GetTextMetrics().tmAveCharWidth);

  bool ok = true;
  std::uint8_t previousMeasure = 0;
  for (ArticleRun run = ReadArticleRun(text); ok && !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
    const std::uint8_t m = run.measure;
    std::int32_t hang = RunHang(m);
    // A run that starts with a space keeps the running indentation, hanging space included, and
    // moves it by the difference in indent: from 50, a change of indent from 10 to 14 gives 54.
    if (hang != 0 && run.text[0] == ' ' && layout.lines > 0) {
      // Continues the indentation of the run before it.
      if (RunIndent(m) != RunIndent(previousMeasure))
        layout.runningIndent =
            static_cast<std::uint16_t>(layout.runningIndent + RunIndent(m) - RunIndent(previousMeasure));
      hang = 0;
    } else {
      layout.runningIndent = m;
    }
    ok = IsRuleStyle(run.style) ? layout.LayOutRule(run.text, run.style, m)
                                : layout.LayOutRun(run.text, static_cast<std::int32_t>(run.length), run.style, hang);
    previousMeasure = m;
  }

  layout.Close();
  // The view takes the text over only on success; after a failure it still belongs to the caller.
  if (ok) {
    view->text = text;
    ComputeMaxTopLine(view);
  }
  view->dc->SelectObject(saved);
  return ok ? ViewOk : ViewNoMemory;
}
