/*
 * Finds a lesson's headings and paints them as a framed box at the foot of the view.
 * ShowSearchBanner picks the runs, measures them, sizes the box from the wider line, then draws
 * frame, fill and text from the outside in. The style font has to be selected before measuring,
 * because widths and line height come from the device context; the font and text colour found
 * there are put back at the end.
 */
#include "search/search_banner.h"

#include <algorithm>

#include "content/article_run.h"
#include "platform/draw/paint_objects.h"
#include "view/draw_piece.h"
#include "view/font_variant.h"
#include "view/line_layout.h"
#include "view/reading_view.h"

namespace {

HeadingRun AsHeading(const ArticleRun& run) {
  return {run.text, static_cast<std::int32_t>(run.length), 0};
}

bool Present(const HeadingRun& run) { return run.text != nullptr; }

void Measure(const ReadingView* view, HeadingRun& run) {
  if (!Present(run)) return;
  // The width goes in as the room available and comes back as the measured width. An absent run is
  // not measured and keeps width 0, so it never widens the box.
  run.width = view->width;
  MeasureFit(view->dc, view->font.letterBase, run.text, &run.width, &run.length);
}

}  // namespace

HeadingRuns FindHeadingRuns(const std::uint8_t* text) {
  HeadingRuns runs{};
  if (!text) return runs;
  ArticleRun run = ReadArticleRun(text);
  if (run.style == HeadingStyle) {
    runs.heading = AsHeading(run);
    run = ReadArticleRun(run.next);
  }
  if (run.style == SubheadingStyle) runs.subheading = AsHeading(run);
  return runs;
}

void DrawFrame(platform::DeviceContext* dc, platform::Rect* r, platform::ColorRef colour, std::int32_t count) {
  platform::PaintHandle pen = platform::CreatePen(platform::PS_SOLID, 0, colour);
  platform::PaintHandle previous = pen ? dc->SelectObject(pen) : nullptr;
  for (std::int32_t i = 0; i < count; ++i) {
    if (pen) dc->Rectangle(r->left, r->top, r->right, r->bottom);
    ++r->left;
    ++r->top;
    --r->right;
    --r->bottom;
  }
  if (pen) {
    // The pen has to leave the device context before it is deleted.
    dc->SelectObject(previous);
    platform::DeleteObject(pen);
  }
}

platform::Rect SearchBannerBox(const ReadingView& view, std::int32_t widest, std::int32_t h, std::int32_t n) {
  // The three frames take 5 pixels on each side. With widest 200 and h 16 the box is 240 wide, 230
  // inside the frames, which leaves 15 pixels beside the text.
  std::int32_t w = widest + 2 * h + 8;
  if (w >= view.width) w = view.width;
  platform::Rect box;
  box.left = view.x + (view.width - w) / 2;
  box.right = box.left + w;
  // The box is n * h + 10 high: exactly the text lines once the frames have taken 5 pixels at the
  // top and 5 at the bottom.
  box.top = view.y + view.height - n * h - 12;
  box.bottom = view.y + view.height - 2;
  return box;
}

void ShowSearchBanner(ReadingView* view) {
  if (!view || !view->text || !view->dc) return;
  HeadingRuns runs = FindHeadingRuns(view->text);
  if (!Present(runs.heading) && !Present(runs.subheading)) return;
  platform::DeviceContext* dc = view->dc;
  const platform::ColorRef savedColour = dc->GetTextColor();
  platform::FontHandle savedFont = SelectStyleFont(view, RunSmall | FontColoured);
  const std::int32_t h = dc->GetTextMetrics().tmHeight;
  const std::int32_t n = (Present(runs.heading) && Present(runs.subheading)) ? 2 : 1;
  Measure(view, runs.heading);
  Measure(view, runs.subheading);

  // It starts as the whole box; each DrawFrame call shrinks it, so the fill and the text below use
  // what the frames leave.
  platform::Rect inner = SearchBannerBox(*view, std::max(runs.heading.width, runs.subheading.width), h, n);
  const PageColours& colours = view->colours;
  DrawFrame(dc, &inner, colours.bannerFrame[0], 2);
  DrawFrame(dc, &inner, colours.bannerFrame[1], 1);
  DrawFrame(dc, &inner, colours.bannerFrame[2], 2);
  if (platform::PaintHandle brush = platform::CreateSolidBrush(colours.bannerBack)) {
    dc->FillRect(inner, brush);
    platform::DeleteObject(brush);
  }

  std::int32_t top = inner.top;
  for (const HeadingRun* line : {&runs.heading, &runs.subheading}) {
    if (!Present(*line)) continue;
    DrawPieceInColours(dc, ViewConversion(*view), line->text, line->length, inner.left + (inner.Width() - line->width) / 2, top,
                       line->width, h, colours.bannerText, colours.bannerBack);
    top += h;
  }
  dc->SelectObject(savedFont);
  dc->SetTextColor(savedColour);
}
