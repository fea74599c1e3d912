#include "view/letter_geometry.h"

#include <algorithm>
#include <climits>

#include "content/article_run.h"
#include "view/line_layout.h"
#include "view/line_walker.h"

namespace {

// The boxes of count bytes drawn as one piece from x, top to bottom: each
// byte's width is measured in stored order; a piece shown reversed stands
// mirrored within its width, as it is drawn.
void AddPiece(ReadingView* view, const std::uint8_t* bytes, std::int32_t count, std::int32_t x, std::int32_t top,
              std::int32_t bottom, std::vector<LetterBox>& out) {
  if (count <= 0) return;
  std::vector<std::int32_t> extents(static_cast<std::size_t>(count));
  std::int32_t width = INT_MAX;
  std::int32_t n = count;
  MeasureFitExtents(view->dc, view->font.letterBase, bytes, &width, &n, extents.data());
  const bool mirrored = ShownReversed(ViewConversion(*view));
  const auto first = static_cast<std::uint16_t>(bytes - view->text);
  const std::size_t start = out.size();
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t before = i == 0 ? 0 : extents[static_cast<std::size_t>(i - 1)];
    const std::int32_t after = extents[static_cast<std::size_t>(i)];
    const std::int32_t left = mirrored ? x + width - after : x + before;
    const std::int32_t right = mirrored ? x + width - before : x + after;
    out.push_back({static_cast<std::uint16_t>(first + i), {left, top, right, bottom}});
  }
  // Left to right on the device.
  if (mirrored) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
}

// The drawn letters of a text line, its hanging word where it is drawn.
std::vector<LetterBox> LineLetters(ReadingView* view, const LineEntry& line, std::int32_t top) {
  std::vector<LetterBox> letters;
  const std::int32_t bottom = top + line.height;
  const LinePieces pieces = SplitLine(view->text, line);
  std::vector<LetterBox> word;
  if (pieces.word) {
    const FittedWord fitted = FitHangingWord(view->dc, view->font.letterBase, line, pieces);
    AddPiece(view, fitted.bytes, fitted.count, fitted.x, top, bottom, word);
  }
  if (!pieces.reversed) letters = word;
  AddPiece(view, pieces.body, line.count, line.x, top, bottom, letters);
  if (pieces.reversed) letters.insert(letters.end(), word.begin(), word.end());
  return letters;
}

std::int32_t Distance(const platform::Rect& box, std::int32_t x) {
  if (x < box.left) return box.left - x;
  if (x >= box.right) return x - box.right + 1;
  return 0;
}

}  // namespace

std::vector<ShownLine> LinesInView(ReadingView* view) {
  std::vector<ShownLine> lines;
  if (!view || !view->text || !view->lines) return lines;
  LineWalk walk = BeginLineWalk(view, FindFirstLine(view), 0);
  for (; LineFits(walk); StepLine(walk)) {
    const LineEntry& line = *walk.line;
    ShownLine shown{walk.line, walk.y, walk.y + line.height, {}};
    if (!IsRuleStyle(line.style)) {
      SelectLineFont(walk);
      shown.letters = LineLetters(view, line, walk.y);
    }
    lines.push_back(std::move(shown));
  }
  EndLineWalk(walk);
  return lines;
}

std::optional<platform::Rect> LetterBoxAt(ReadingView* view, std::uint16_t offset) {
  for (const ShownLine& line : LinesInView(view))
    for (const LetterBox& letter : line.letters)
      if (letter.offset == offset) return letter.box;
  return std::nullopt;
}

std::optional<LetterHit> LetterAtPoint(const std::vector<ShownLine>& lines, std::int32_t x, std::int32_t y) {
  if (lines.empty()) return std::nullopt;
  // The line whose rows, with the gap below it, reach y; the last above it
  // when y is past them all.
  const ShownLine* hit = &lines.front();
  for (const ShownLine& line : lines) {
    if (line.top > y) break;
    hit = &line;
  }
  if (hit->letters.empty()) return LetterHit{hit->line->offset, false, hit->line};
  const LetterBox* nearest = &hit->letters.front();
  for (const LetterBox& letter : hit->letters)
    if (Distance(letter.box, x) < Distance(nearest->box, x)) nearest = &letter;
  const bool inside = Distance(nearest->box, x) == 0 && y >= hit->top && y < hit->bottom;
  return LetterHit{nearest->offset, inside, hit->line};
}

std::optional<LetterHit> LetterAtPoint(ReadingView* view, std::int32_t x, std::int32_t y) {
  return LetterAtPoint(LinesInView(view), x, y);
}
