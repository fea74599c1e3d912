// The reading view on the Qt device context: layout of the longest stored
// lesson and of a 64 KB one-run lesson of the same text at three widths,
// next to QTextLayout laying out the same text, a full-page paint and its
// clear beside memset, the same page at two and three device pixels per
// pixel beside one, a selection extended by a letter beside a full-page
// paint, a glyph's first drawing and a change of font size.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QGuiApplication>
#include <QImage>
#include <QTextLayout>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "book/book_resources.h"
#include "content/article_run.h"
#include "content/content_blob.h"
#include "content/letter_code.h"
#include "platform/draw/device_context_qt.h"
#include "platform/draw/font_catalogue_qt.h"
#include "platform/base/heap.h"
#include "platform/base/resource_table.h"
#include "view/letter_geometry.h"
#include "view/line_layout.h"
#include "view/draw_piece.h"
#include "view/paint_view.h"
#include "view/reading_view.h"
#include "bench/support/bench_lessons.h"
#include "bench/support/side_by_side.h"
#include "platform/draw/glyph_mask_qt.h"

namespace {

constexpr int PointSize = 12;

struct Bench {
  std::unique_ptr<QGuiApplication> app;
  std::vector<std::uint8_t> longest;   // the longest stored lesson, with its end
  std::vector<std::uint8_t> big;       // one body run of the same text, 64 KB
  std::unique_ptr<QImage> image;
  std::unique_ptr<platform::QtDeviceContext> dc;
  int pixelSize = 0;

  Bench() {
    static int argc = 1;
    static char name[] = "bench_view";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
    platform::SetResourceTable(BookResources());

    longest = LongestStoredLesson();
    big = SixtyFourKLesson(longest);

    image = std::make_unique<QImage>(1600, 1000, QImage::Format_RGB32);
    image->fill(Qt::white);
    dc = std::make_unique<platform::QtDeviceContext>(image.get(), 96);
    pixelSize = platform::MulDiv(PointSize, 96, 72);
  }

  ReadingView* View(int width, int height) {
    const platform::Rect r{0, 0, width, height};
    FontChoice choice{};
    choice.size = PointSize;
    choice.letterBase = 1488;
    return CreateReadingView(dc.get(), &r, choice, 100);
  }
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void LayOut(benchmark::State& state, const std::vector<std::uint8_t>& lesson) {
  Bench& b = Shared();
  ReadingView* view = b.View(int(state.range(0)), 1000);
  std::uint8_t* text = OwnedCopy(lesson);
  LayOutText(view, text, PreviousText::Release);
  for (auto _ : state) benchmark::DoNotOptimize(LayOutText(view, text, PreviousText::Keep));
  const double bytes = double(LessonLength(text));
  state.counters["lines"] = view->lineCount;
  state.counters["ns_per_byte"] =
      benchmark::Counter(bytes * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
  DestroyReadingView(view, ViewRecord::Release);
}

// What a Qt program would do: each run's text in reading order, in a
// QTextLayout in the same face and size, broken into lines of the width.
void QtLayOut(benchmark::State& state, const std::vector<std::uint8_t>& lesson) {
  Bench& b = Shared();
  QFont font(platform::DefaultHebrewFamily());
  font.setPixelSize(b.pixelSize);
  std::vector<QString> runs;
  for (ArticleRun run = ReadArticleRun(lesson.data()); !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
    const char16_t* s =
        ConvertLetterCode(run.text, std::int32_t(run.length), &SharedConversionBuffer, {1488, true});
    runs.push_back(QString::fromUtf16(s, qsizetype(run.length)));
  }
  const qreal width = qreal(state.range(0));
  int lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const QString& text : runs) {
      QTextLayout layout(text, font);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
      }
      layout.endLayout();
      benchmark::DoNotOptimize(layout.lineCount());
    }
  }
  const double bytes = double(LessonLength(lesson.data()));
  state.counters["lines"] = lines;
  state.counters["ns_per_byte"] =
      benchmark::Counter(bytes * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void BM_LayOutText_Longest(benchmark::State& state) { LayOut(state, Shared().longest); }
void BM_LayOutText_64K(benchmark::State& state) { LayOut(state, Shared().big); }
void BM_QTextLayout_Longest(benchmark::State& state) { QtLayOut(state, Shared().longest); }
void BM_QTextLayout_64K(benchmark::State& state) { QtLayOut(state, Shared().big); }

// A full 1600 x 1000 page cleared and painted.
void Paint(benchmark::State& state, const std::vector<std::uint8_t>& lesson) {
  Bench& b = Shared();
  ReadingView* view = b.View(1600, 1000);
  LayOutText(view, OwnedCopy(lesson), PreviousText::Release);
  for (auto _ : state) benchmark::DoNotOptimize(PaintView(view, PaintBackground::Clear));
  state.counters["units_painted"] = view->linesPainted;
  DestroyReadingView(view, ViewRecord::Release);
}
void BM_PaintView_FullPage64K(benchmark::State& state) { Paint(state, Shared().big); }
void BM_PaintView_Longest(benchmark::State& state) { Paint(state, Shared().longest); }

// References for the page: clearing it alone, and Qt's own drawText of the
// same lines (forced left to right) where the view puts them.
void BM_FillViewBackground_FullPage(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) FillViewBackground(b.dc.get(), 0, 0, 1600, 1000, platform::WHITE_BRUSH);
}
void BM_QPainterDrawText_FullPage64K(benchmark::State& state) {
  Bench& b = Shared();
  ReadingView* view = b.View(1600, 1000);
  LayOutText(view, OwnedCopy(b.big), PreviousText::Release);
  QFont font(platform::DefaultHebrewFamily());
  font.setPixelSize(b.pixelSize);
  const int ascent = QFontMetrics(font).ascent();
  std::vector<std::pair<QPoint, QString>> lines;
  int y = 0;
  for (const LineEntry* l = view->lines; l->style && y + l->height <= 1000; y += l->height, ++l) {
    const char16_t* s = ConvertLetterCode(view->text + l->offset, l->count, &SharedConversionBuffer, {1488, false});
    lines.emplace_back(QPoint(l->x, y + ascent), QChar(0x202D) + QString::fromUtf16(s, l->count) + QChar(0x202C));
  }
  QPainter* p = b.dc->Painter();
  for (auto _ : state) {
    p->fillRect(0, 0, 1600, 1000, Qt::white);
    p->setFont(font);
    p->setPen(Qt::black);
    for (const auto& [at, text] : lines) p->drawText(at, text);
  }
  DestroyReadingView(view, ViewRecord::Release);
}

// A full page painted beside memset of the page's bytes, the floor of
// any clear: the ratio is what painting costs over touching every byte once.
void PaintAgainstMemset(benchmark::State& state, const std::vector<std::uint8_t>& lesson) {
  Bench& b = Shared();
  ReadingView* view = b.View(1600, 1000);
  LayOutText(view, OwnedCopy(lesson), PreviousText::Release);
  QImage& image = *b.image;
  bench::SideBySide(
      state, "paint", "memset", [&] { benchmark::DoNotOptimize(PaintView(view, PaintBackground::Clear)); },
      [&] {
        std::memset(image.bits(), 0xFF, std::size_t(image.sizeInBytes()));
        benchmark::ClobberMemory();
      });
  DestroyReadingView(view, ViewRecord::Release);
}
void BM_PaintAgainstMemset_64K(benchmark::State& state) { PaintAgainstMemset(state, Shared().big); }
void BM_PaintAgainstMemset_Longest(benchmark::State& state) { PaintAgainstMemset(state, Shared().longest); }

// A drag extending the selection by one letter on the longest lesson at
// 1600 x 1000: the letter under the pointer found and the lines whose
// selected letters changed painted again (the pointer goes to and fro
// between two neighbouring letters), beside a cleared paint of the same
// page with the same selection.
void BM_SelectionExtendAgainstFullPaint(benchmark::State& state) {
  Bench& b = Shared();
  ReadingView* view = b.View(1600, 1000);
  LayOutText(view, OwnedCopy(b.longest), PreviousText::Release);
  view->topLine = 2;
  PaintView(view, PaintBackground::Clear);
  const std::vector<ShownLine> lines = LinesInView(view);
  std::vector<const ShownLine*> text;
  for (const ShownLine& l : lines)
    if (l.letters.size() > 20) text.push_back(&l);
  if (text.size() < 4) {
    state.SkipWithError("too few lines in view");
    return;
  }
  const ShownLine& line = *text[text.size() / 2];
  const auto centre = [](const LetterBox& l) { return std::pair((l.box.left + l.box.right) / 2, (l.box.top + l.box.bottom) / 2); };
  const auto [x1, y1] = centre(line.letters[line.letters.size() / 2]);
  const auto [x2, y2] = centre(line.letters[line.letters.size() / 2 + 1]);
  const std::uint16_t anchor = text[1]->letters[3].offset;
  ChangeSelection(view, {anchor, line.letters[line.letters.size() / 2].offset, true});
  bool there = false;
  std::int32_t repainted = 0;
  bench::SideBySide(
      state, "extend", "repaint",
      [&] {
        there = !there;
        const std::optional<LetterHit> hit = LetterAtPoint(view, there ? x2 : x1, there ? y2 : y1);
        repainted = ChangeSelection(view, {anchor, hit ? hit->offset : anchor, true});
      },
      [&] { benchmark::DoNotOptimize(PaintView(view, PaintBackground::Clear)); });
  state.counters["lines_repainted"] = repainted;
  state.counters["lines_in_view"] = double(lines.size());
  DestroyReadingView(view, ViewRecord::Release);
}

// The page's clear beside memset of the same bytes.
void BM_ClearAgainstMemset(benchmark::State& state) {
  Bench& b = Shared();
  QImage& image = *b.image;
  bench::SideBySide(
      state, "clear", "memset",
      [&] {
        FillViewBackground(b.dc.get(), 0, 0, 1600, 1000, platform::WHITE_BRUSH);
        benchmark::ClobberMemory();
      },
      [&] {
        std::memset(image.bits(), 0xFF, std::size_t(image.sizeInBytes()));
        benchmark::ClobberMemory();
      });
}

// The longest lesson's full 1600 x 1000 page cleared and painted at ratio
// k (k * k times the pixels) beside the same page at ratio 1, each on an
// image of its own, caches warm, at 12 points and at 28 (whose glyphs Qt's
// painter fills as outlines from ratio 2 on).
void BM_PaintView_AtRatio(benchmark::State& state) {
  Shared();
  const int k = int(state.range(0));
  const int points = int(state.range(1));
  struct Page {
    QImage image;
    std::unique_ptr<platform::QtDeviceContext> dc;
    ReadingView* view = nullptr;
  };
  const auto make = [&](Page& page, int ratio) {
    page.image = QImage(1600 * ratio, 1000 * ratio, QImage::Format_RGB32);
    page.image.setDevicePixelRatio(ratio);
    page.image.fill(Qt::white);
    page.dc = std::make_unique<platform::QtDeviceContext>(&page.image, 96);
    const platform::Rect r{0, 0, 1600, 1000};
    FontChoice choice{};
    choice.size = points;
    choice.letterBase = 1488;
    page.view = CreateReadingView(page.dc.get(), &r, choice, 100);
    LayOutText(page.view, OwnedCopy(Shared().longest), PreviousText::Release);
    PaintView(page.view, PaintBackground::Clear);
    page.dc->Flush();
  };
  Page at, one;
  make(at, k);
  make(one, 1);
  const auto paint = [](Page& page) {
    benchmark::DoNotOptimize(PaintView(page.view, PaintBackground::Clear));
    page.dc->Flush();
  };
  bench::SideBySide(state, "ratio" + std::to_string(k), "ratio1", [&] { paint(at); }, [&] { paint(one); });
  state.counters["ratio"] = k;
  state.counters["points"] = points;
  state.counters["units_painted"] = at.view->linesPainted;
  DestroyReadingView(at.view, ViewRecord::Release);
  DestroyReadingView(one.view, ViewRecord::Release);
}

// What a glyph seen for the first time costs before it can be copied: its
// coverage and its pixels in one pair of colours.
void BM_FirstDrawOfAGlyph(benchmark::State& state) {
  Shared();
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(int(state.range(0)));
  const QRawFont face = QRawFont::fromFont(font);
  QString letters;
  for (char16_t u = 0x05D0; u <= 0x05EA; ++u) letters += QChar(u);
  letters += QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  const QList<quint32> glyphs = face.glyphIndexesForString(letters);
  // The pair of colours is blended by a table made once for it.
  const platform::BlendTable table = platform::MakeBlendTable(qRgb(0, 0, 128), qRgb(255, 255, 255), platform::GlyphBlend::Plain);
  std::size_t i = 0;
  for (auto _ : state) {
    const quint32 glyph = glyphs[qsizetype(i++ % std::size_t(glyphs.size()))];
    const platform::GlyphMask mask = platform::RenderGlyphMask(face, glyph, platform::GlyphBlend::Plain);
    benchmark::DoNotOptimize(platform::BlendGlyphTile(mask, table));
  }
}

// A new font size for the view: its fonts made again (each variant of a
// style), the longest lesson laid out and painted. Every iteration takes a
// size not used before in the run.
void BM_NewFontSize(benchmark::State& state) {
  Bench& b = Shared();
  ReadingView* view = b.View(1600, 1000);
  LayOutText(view, OwnedCopy(b.longest), PreviousText::Release);
  FontChoice choice = view->font;
  int size = 9;
  for (auto _ : state) {
    choice.size = size++;
    benchmark::DoNotOptimize(SetViewFont(view, &choice));
  }
  DestroyReadingView(view, ViewRecord::Release);
}

BENCHMARK(BM_LayOutText_Longest)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QTextLayout_Longest)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutText_64K)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QTextLayout_64K)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintView_FullPage64K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintView_Longest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillViewBackground_FullPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPainterDrawText_FullPage64K)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintAgainstMemset_64K)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintAgainstMemset_Longest)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearAgainstMemset)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintView_AtRatio)
    ->ArgsProduct({{1, 2, 3}, {12, 28}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionExtendAgainstFullPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstDrawOfAGlyph)->Arg(16)->Arg(37)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewFontSize)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
