#include "view/paint_view.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "content/article_run.h"
#include "view/draw_piece.h"
#include "view/line_layout.h"
#include "view/line_walker.h"
#include "view/reading_order.h"
#include "view/text_selection.h"

namespace {

// Fills the rows from y, height high, across the view in the page colour.
void FillPage(ReadingView* view, std::int32_t y, std::int32_t height) {
  FillInColour(view->dc, {view->x, y, view->x + view->width, y + height}, view->colours.page);
}

// Which lines of a page a paint draws: none is every one; otherwise those
// it answers true for, the others keeping their pixels.
using LineFilter = std::function<bool(const LineEntry*)>;

// Draws the lines of a page from its first line down the view, those the
// filter wants (each on its band filled in the page colour first, with
// fillBands), and counts what the page shows.
void DrawPageLines(ReadingView* view, const FirstLine& first, const LineFilter& wanted, bool fillBands = false) {
  platform::DeviceContext* dc = view->dc;
  view->linesPainted = 0;
  const platform::ColorRef savedColour = dc->GetTextColor();
  // Text drawn opaque fills its box in the background colour: on a page
  // other than white, the page's. (A white page leaves the context as it is.)
  const platform::ColorRef savedBackground = dc->GetBkColor();
  const bool ownBackground = view->colours.page != PageColours{}.page;
  if (ownBackground) dc->SetBkColor(view->colours.page);
  LineWalk walk = BeginLineWalk(view, first, FontColoured);
  for (; LineFits(walk); view->linesPainted += StepLine(walk)) {
    if (!IsRuleStyle(walk.line->style)) SelectLineFont(walk);
    if (wanted && !wanted(walk.line)) continue;
    if (fillBands) FillPage(view, walk.y, walk.line->height);
    DrawLine(dc, ViewConversion(*view), view->text, *walk.line, walk.y, view->colours.rule);
  }
  EndLineWalk(walk);
  dc->SetTextColor(savedColour);
  if (ownBackground) dc->SetBkColor(savedBackground);
  view->nextLine = walk.line;
}

// The part of count bytes at piece (drawn at x, y) from from up to to,
// drawn again in the given colours over the same pixels.
void DrawPartInColours(ReadingView* view, const std::uint8_t* piece, std::int32_t count, std::int32_t x,
                       std::int32_t y, const std::uint8_t* from, const std::uint8_t* to, platform::ColorRef text,
                       platform::ColorRef back) {
  const std::uint8_t* whole = piece;
  const std::int32_t wholeCount = count;
  std::int32_t lead = 0;
  if (from >= piece) {
    count -= static_cast<std::int32_t>(from - piece);
    if (count < 0) return;
    lead = INT_MAX;
    std::int32_t n = static_cast<std::int32_t>(from - piece);
    MeasureFit(view->dc, view->font.letterBase, piece, &lead, &n);
    piece = from;
  }
  if (count > to - piece) count = static_cast<std::int32_t>(to - piece);
  if (count <= 0) return;
  std::int32_t width = INT_MAX;
  std::int32_t n = count;
  MeasureFit(view->dc, view->font.letterBase, piece, &width, &n);
  // With Reverse in effect the whole piece is drawn turned around, so the
  // bytes stand mirrored within it.
  if (ShownReversed(ViewConversion(*view))) {
    std::int32_t wholeWidth = INT_MAX;
    std::int32_t all = wholeCount;
    MeasureFit(view->dc, view->font.letterBase, whole, &wholeWidth, &all);
    lead = wholeWidth - lead - width;
  }
  DrawPieceInColours(view->dc, ViewConversion(*view), piece, count, x + lead, y, width,
                     view->dc->GetTextMetrics().tmHeight, text, back);
}

// The selected bytes of count bytes at piece, a piece of run.
StoredPart SelectedPart(const ReadingView* view, const RunSpan& run, const PlaceSpan& places,
                        const std::uint8_t* piece, std::int32_t count) {
  return PartInPlaces(run, static_cast<std::uint16_t>(piece - view->text), count, places.first, places.last);
}

// Draws the selected letters of a text line in the selection colours.
void DrawSelectedLine(ReadingView* view, const LineEntry& line, std::int32_t y, const RunSpan& run,
                      const PlaceSpan& places) {
  const LinePieces pieces = SplitLine(view->text, line);
  const auto draw = [&](const std::uint8_t* piece, std::int32_t count, std::int32_t x) {
    const StoredPart part = SelectedPart(view, run, places, piece, count);
    if (part.from == part.to) return;
    DrawPartInColours(view, piece, count, x, y, view->text + part.from, view->text + part.to,
                      view->colours.selectionText, view->colours.selectionBack);
  };
  if (pieces.word) {
    const FittedWord word = FitHangingWord(view->dc, view->font.letterBase, line, pieces);
    draw(word.bytes, word.count, word.x);
  }
  draw(pieces.body, line.count, line.x);
}

// Draws the search hit on one text line (its font selected).
void DrawHighlightedLine(ReadingView* view, const LineEntry& line, std::int32_t y) {
  if (view->highlightEnd < line.offset || view->highlightStart > line.offset + line.count) return;
  const LinePieces pieces = SplitLine(view->text, line);
  if (pieces.word && !pieces.reversed) {
    // The whole first word, measured by the range itself.
    DrawHighlightedPart(view, pieces.word, pieces.wordLength, line.x - line.hang, y);
  } else if (pieces.word) {
    // A reversed run's hanging word is highlighted whole when the line
    // touches the range.
    const FittedWord word = FitHangingWord(view->dc, view->font.letterBase, line, pieces);
    DrawPieceInColours(view->dc, ViewConversion(*view), word.bytes, word.count, word.x, y, word.width, line.height,
                       view->colours.highlightText, view->colours.highlightBack);
  }
  DrawHighlightedPart(view, pieces.body, line.count, line.x, y);
}

// Which marks a walk over the lines draws.
struct Marks {
  bool highlight;
  bool selection;
};

// Draws the marks over the text lines in view that the filter wants: the
// search hit, then the selection over it.
void PaintMarks(ReadingView* view, Marks marks, const LineFilter& wanted) {
  const std::optional<PlaceSpan> places = marks.selection ? SelectedPlaces(*view) : std::nullopt;
  RunCursor runs(view->text);
  LineWalk walk = BeginLineWalk(view, FindFirstLine(view), 0);
  for (; LineFits(walk); StepLine(walk)) {
    const LineEntry& line = *walk.line;
    if (IsRuleStyle(line.style) || (wanted && !wanted(walk.line))) continue;
    SelectLineFont(walk);
    if (marks.highlight) DrawHighlightedLine(view, line, walk.y);
    if (!places) continue;
    if (const std::optional<RunSpan> run = runs.Holding(line.offset)) DrawSelectedLine(view, line, walk.y, *run, *places);
  }
  EndLineWalk(walk);
}

bool HasHighlight(const ReadingView* view) { return view->highlightStart != 0 || view->highlightEnd != 0; }

// What a cleared page from the topLine depends on besides the lines.
PaintedPage PageState(const ReadingView* view) {
  PaintedPage p{};
  p.topLine = view->topLine;
  p.x = view->x;
  p.y = view->y;
  p.width = view->width;
  p.height = view->height;
  p.letterBase = view->font.letterBase;
  p.reverse = view->reverse;
  p.bkColour = view->dc->GetBkColor();
  p.bkMode = view->dc->GetBkMode();
  p.pen = view->dc->CurrentPen();
  return p;
}

bool SameSurroundings(const PaintedPage& a, const PaintedPage& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.letterBase == b.letterBase &&
         a.reverse == b.reverse && a.bkColour == b.bkColour && a.bkMode == b.bkMode && a.pen == b.pen;
}

// After a cleared paint from the topLine with no highlight: what is now on
// the device, as long as nothing else draws there.
void RememberPage(ReadingView* view) {
  view->painted = {};
  if (view->startLine || HasHighlight(view)) return;
  view->painted = PageState(view);
  view->painted.mark = view->dc->DrawingMark();
}

// Pixels from the top of the text to the top of line unit n, or of line.
std::int32_t UnitTop(const ReadingView* view, std::int32_t n) {
  std::int32_t y = 0;
  for (const LineEntry* line = view->lines; n > 0 && line->style != 0; ++line)
    for (std::int32_t u = LineUnits(line->style); u > 0 && n > 0; --u, --n) y += line->height;
  return y;
}
std::int32_t LineTop(const ReadingView* view, const LineEntry* line) {
  std::int32_t y = 0;
  for (const LineEntry* l = view->lines; l < line; ++l) y += LineUnits(l->style) * l->height;
  return y;
}

// The lines a page from topLine shows: from first up to end.
struct PageLines {
  FirstLine first;
  LineEntry* end;
};
PageLines LinesShown(ReadingView* view, std::uint16_t topLine) {
  const std::uint16_t current = view->topLine;
  view->topLine = topLine;
  const FirstLine first = FindFirstLine(view);
  view->topLine = current;
  LineEntry* line = first.line;
  for (std::int32_t remaining = first.remaining; line->style != 0 && remaining >= line->height; ++line)
    remaining -= LineUnits(line->style) * line->height;
  return {first, line};
}

// Whether all a line draws lies across the view's width: its hanging word
// stands before the body, or after it in a reversed run.
bool WithinViewWidth(const ReadingView* view, const LineEntry& line) {
  std::int32_t left = line.x, right = line.x + line.width;
  if (!IsRuleStyle(line.style) && (line.style & RunReversed)) right += line.hang;
  if (!IsRuleStyle(line.style) && !(line.style & RunReversed)) left -= line.hang;
  return left >= view->x && right <= view->x + view->width;
}

bool SameSelection(const ViewSelection& a, const ViewSelection& b) {
  return a.shown == b.shown && (!a.shown || (a.anchor == b.anchor && a.active == b.active));
}

// Whether the page drawn ahead is the one a scroll from old to the topLine
// brings, painted as it would be painted now: nothing it was painted with
// has changed and nothing was drawn on the device since (the page in view
// is the one it was drawn beside).
bool AheadFits(ReadingView* view, std::uint16_t old) {
  const PageAhead& a = view->ahead;
  if (!a.ready || a.from != old || a.page.topLine != view->topLine || view->startLine ||
      a.page.mark != view->dc->DrawingMark())
    return false;
  return SameSurroundings(a.page, PageState(view)) && a.layoutMark == view->layoutMark && a.text == view->text &&
         a.lines == view->lines && a.unitCount == view->unitCount && a.comfortableWidth == view->comfortableWidth &&
         std::memcmp(&a.font, &view->font, sizeof a.font) == 0 &&
         std::memcmp(&a.colours, &view->colours, sizeof a.colours) == 0 &&
         SameSelection(a.selection, view->selection) && a.highlightStart == view->highlightStart &&
         a.highlightEnd == view->highlightEnd;
}

// The rows top..bottom-1 across the view, from the page drawn ahead.
bool CopyAhead(ReadingView* view, std::int32_t top, std::int32_t bottom) {
  return top >= bottom || view->dc->CopyAside({view->x, top, view->x + view->width, bottom});
}

// The page drawn ahead is now the one in view, as its paint left it.
void TakeAhead(ReadingView* view) {
  view->linesPainted = view->ahead.linesPainted;
  view->nextLine = view->ahead.nextLine;
  RememberPage(view);
}

// A scroll from topLine old on a page the last paint left intact: the
// lines both pages show are moved, the rest of the view cleared and the
// lines that came into view drawn, each inside its own band (as every
// line is drawn), which is what a cleared paint gives. False, changing
// nothing, when the page must be painted whole. With ahead, what came into
// view is copied from the page drawn ahead.
bool MovePage(ReadingView* view, std::uint16_t old, bool ahead) {
  const PaintedPage& painted = view->painted;
  if (painted.mark == 0 || painted.topLine != old || !SameSurroundings(painted, PageState(view)) ||
      view->startLine || HasHighlight(view) || view->dc->DrawingMark() != painted.mark)
    return false;
  const std::int32_t shift = UnitTop(view, view->topLine) - UnitTop(view, old);
  if (shift == 0 || shift >= view->height || -shift >= view->height) return false;
  const PageLines before = LinesShown(view, old), after = LinesShown(view, view->topLine);
  LineEntry* keepFirst = std::max(before.first.line, after.first.line);
  LineEntry* keepEnd = std::min(before.end, after.end);
  if (keepFirst >= keepEnd) return false;
  for (const LineEntry* l = std::min(before.first.line, after.first.line); l < std::max(before.end, after.end); ++l)
    if (!WithinViewWidth(view, *l)) return false;

  // The kept lines' rows on the old page.
  const std::int32_t textTop = UnitTop(view, old) - view->y;
  const std::int32_t top = LineTop(view, keepFirst) - textTop;
  const std::int32_t bottom = LineTop(view, keepEnd - 1) + (keepEnd - 1)->height - textTop;
  platform::DeviceContext* dc = view->dc;
  if (!dc->ScrollArea({view->x, top, view->x + view->width, bottom}, -shift)) return false;
  const std::int32_t viewBottom = view->y + view->height;
  if (ahead && CopyAhead(view, view->y, top - shift) && CopyAhead(view, bottom - shift, viewBottom)) {
    TakeAhead(view);
    return true;
  }
  if (top - shift > view->y) FillPage(view, view->y, top - shift - view->y);
  if (bottom - shift < viewBottom)
    FillPage(view, bottom - shift, viewBottom - (bottom - shift));
  const LineFilter drawn = [&](const LineEntry* l) { return l < keepFirst || l >= keepEnd; };
  DrawPageLines(view, after.first, drawn);
  if (view->selection.shown) PaintMarks(view, {false, true}, drawn);
  RememberPage(view);
  return true;
}

}  // namespace

std::int32_t PaintView(ReadingView* view, PaintBackground background) {
  if (!view || !view->text || !view->lines) return ViewMissing;
  const FirstLine first = view->startLine
                              ? FirstLine{view->startLine, static_cast<std::uint16_t>(view->y), view->height}
                              : FindFirstLine(view);
  if (background == PaintBackground::Clear) FillPage(view, view->y, view->height);
  DrawPageLines(view, first, nullptr);
  if (view->startLine) {
    view->painted = {};
    return HasHighlight(view) ? PaintHighlight(view) : ViewOk;
  }
  if (HasHighlight(view) || view->selection.shown) PaintMarks(view, {HasHighlight(view), view->selection.shown}, nullptr);
  // What the page now shows, for a scroll to move (with its selection).
  if (background == PaintBackground::Clear) {
    RememberPage(view);
  } else {
    view->painted = {};
  }
  return ViewOk;
}

std::int32_t PaintHighlight(ReadingView* view) {
  if (!view || !view->text || !view->lines) return ViewMissing;
  PaintMarks(view, {true, false}, nullptr);
  return ViewOk;
}

std::int32_t PaintSelection(ReadingView* view) {
  if (!view || !view->text || !view->lines) return ViewMissing;
  PaintMarks(view, {false, true}, nullptr);
  return ViewOk;
}

void DrawHighlightedPart(ReadingView* view, const std::uint8_t* piece, std::int32_t count, std::int32_t x,
                         std::int32_t y) {
  DrawPartInColours(view, piece, count, x, y, view->text + view->highlightStart, view->text + view->highlightEnd,
                    view->colours.highlightText, view->colours.highlightBack);
}

std::int32_t ChangeSelection(ReadingView* view, const ViewSelection& selection) {
  if (!view) return ViewMissing;
  const std::optional<PlaceSpan> before = SelectedPlaces(*view);
  view->selection = selection;
  if (!view->text || !view->lines) return ViewMissing;
  const std::optional<PlaceSpan> after = SelectedPlaces(*view);
  // A page a scroll could move stays one after the lines are painted again.
  const bool intact = view->painted.mark != 0 && view->dc->DrawingMark() == view->painted.mark;
  // The lines in view whose selected bytes differ: a hanging word is
  // compared whole, which may only repaint a line more.
  std::vector<const LineEntry*> changed;
  RunCursor runs(view->text);
  const FirstLine first = FindFirstLine(view);
  std::int32_t remaining = first.remaining;
  for (const LineEntry* line = first.line; line->style != 0 && remaining >= line->height; ++line) {
    remaining -= LineUnits(line->style) * line->height;
    if (IsRuleStyle(line->style)) continue;
    const std::optional<RunSpan> run = runs.Holding(line->offset);
    if (!run) continue;
    const LinePieces pieces = SplitLine(view->text, *line);
    const auto differs = [&](const std::uint8_t* piece, std::int32_t count) {
      const StoredPart was = before ? SelectedPart(view, *run, *before, piece, count) : StoredPart{0, 0};
      const StoredPart is = after ? SelectedPart(view, *run, *after, piece, count) : StoredPart{0, 0};
      const bool wasEmpty = was.from == was.to, isEmpty = is.from == is.to;
      return wasEmpty != isEmpty || (!isEmpty && (was.from != is.from || was.to != is.to));
    };
    if ((pieces.word && differs(pieces.word, pieces.wordLength)) || differs(pieces.body, line->count))
      changed.push_back(line);
  }
  if (changed.empty()) return 0;
  const LineFilter wanted = [&](const LineEntry* line) {
    return std::find(changed.begin(), changed.end(), line) != changed.end();
  };
  const std::int32_t painted = view->linesPainted;
  const LineEntry* next = view->nextLine;
  DrawPageLines(view, first, wanted, true);
  view->linesPainted = painted;
  view->nextLine = const_cast<LineEntry*>(next);
  PaintMarks(view, {HasHighlight(view), after.has_value()}, wanted);
  if (intact) {
    view->painted.mark = view->dc->DrawingMark();
  } else {
    view->painted = {};
  }
  return static_cast<std::int32_t>(changed.size());
}

namespace {

// The topLine a scroll by delta brings; none when it stops at the end.
std::optional<std::int32_t> ScrolledTop(const ReadingView* view, std::int32_t delta, AtEnd atEnd) {
  const std::int32_t old = view->topLine;
  std::int32_t t = old + delta;
  if (t < 0) {
    t = 0;
  } else if (atEnd == AtEnd::Stop || t > view->unitCount) {
    if (t >= old && old >= view->maxTopLine) return std::nullopt;
    if (t > view->unitCount) t = view->maxTopLine;
  }
  return t;
}

}  // namespace

std::int32_t ScrollView(ReadingView* view, std::int32_t delta, Repaint repaint, AtEnd atEnd) {
  if (!view) return ViewMissing;
  const std::int32_t old = view->topLine;
  const std::optional<std::int32_t> scrolled = ScrolledTop(view, delta, atEnd);
  if (!scrolled) return 1;
  const std::int32_t t = *scrolled;
  const bool changed = t != old;
  if (changed) view->topLine = static_cast<std::uint16_t>(t);
  if (repaint == Repaint::Always || (repaint == Repaint::IfChanged && changed)) {
    if (changed) {
      const bool ahead = AheadFits(view, static_cast<std::uint16_t>(old));
      view->ahead.ready = false;
      if (MovePage(view, static_cast<std::uint16_t>(old), ahead)) return ViewOk;
      // The whole page as its paint would leave it: the rows of the view,
      // and whatever of them its lines reach beyond its sides.
      if (ahead && view->dc->CopyAside({0, view->y, view->dc->GetDeviceCaps(platform::HORZRES), view->y + view->height})) {
        TakeAhead(view);
        return ViewOk;
      }
    }
    return PaintView(view, PaintBackground::Clear);
  }
  return changed ? 3 : 1;
}

bool DrawPageAhead(ReadingView* view, std::int32_t delta) {
  if (!view) return false;
  view->ahead.ready = false;
  platform::DeviceContext* dc = view->dc;
  const std::uint64_t mark = dc->DrawingMark();
  if (!view->text || !view->lines || view->startLine || mark == 0) return false;
  const std::int32_t top = ScrolledTop(view, delta, AtEnd::Stop).value_or(view->topLine);
  if (top == view->topLine || !dc->BeginAside()) return false;
  const std::uint16_t current = view->topLine;
  const std::int32_t linesPainted = view->linesPainted;
  LineEntry* const nextLine = view->nextLine;
  const PaintedPage painted = view->painted;
  view->topLine = static_cast<std::uint16_t>(top);
  PaintView(view, PaintBackground::Clear);
  PageAhead& a = view->ahead;
  a.linesPainted = view->linesPainted;
  a.nextLine = view->nextLine;
  a.page = PageState(view);
  dc->EndAside();
  view->topLine = current;
  view->linesPainted = linesPainted;
  view->nextLine = nextLine;
  view->painted = painted;
  a.page.mark = mark;
  a.from = current;
  a.layoutMark = view->layoutMark;
  a.text = view->text;
  a.lines = view->lines;
  a.unitCount = view->unitCount;
  a.font = view->font;
  a.comfortableWidth = view->comfortableWidth;
  a.colours = view->colours;
  a.selection = view->selection;
  a.highlightStart = view->highlightStart;
  a.highlightEnd = view->highlightEnd;
  // Drawing aside left the device as it was.
  a.ready = dc->DrawingMark() == mark;
  return a.ready;
}

void DropPageAhead(ReadingView* view) {
  if (!view) return;
  view->ahead = {};
  if (view->dc) view->dc->DropAside();
}
