#include "platform/ui/scroll_bar_steps_qt.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace platform {
namespace {

// Rows of one image copy: the toolkit splits a copy of 96 rows or more
// among its worker threads.
constexpr int StripRows = 64;

bool Opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (!std::all_of(row, row + image.width(), [](QRgb p) { return qAlpha(p) == 255; })) return false;
  }
  return true;
}

void CopyRows(const QImage& from, int fromRow, QImage& to, int toRow, int rows) {
  for (int y = 0; y < rows; ++y)
    std::memcpy(to.scanLine(toRow + y), from.constScanLine(fromRow + y), std::size_t(from.bytesPerLine()));
}

QRect ThumbOf(const QScrollBar& bar, const QStyleOptionSlider& option) {
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

}  // namespace

ScrollBarSteps::Now ScrollBarSteps::At(const QScrollBar& bar, const QStyleOptionSlider& option) {
  const qreal ratio = bar.devicePixelRatioF();
  const QRect thumb = ThumbOf(bar, option);
  const bool steppable = option.orientation == Qt::Vertical && ratio >= 1 && int(ratio) == ratio &&
                         option.activeSubControls == QStyle::SC_None && !bar.underMouse() && !bar.isSliderDown() &&
                         QGuiApplication::mouseButtons() == Qt::NoButton && option.sliderPosition > option.minimum &&
                         option.sliderPosition < option.maximum;
  return {steppable,
          Key{bar.size(), QRect(thumb.left(), 0, thumb.width(), thumb.height()), ratio, bar.style(),
              option.palette.cacheKey(), option.state.toInt()},
          thumb};
}

void ScrollBarSteps::Prepare(QScrollBar& bar, const QStyleOptionSlider& option, const Rendering& rendered) {
  const Now now = At(bar, option);
  if (!now.steppable || (looked_ && now.key == key_)) return;
  looked_ = true;
  key_ = now.key;
  usable_ = Look(bar, option, now.thumb, rendered);
}

bool ScrollBarSteps::Look(QScrollBar& bar, const QStyleOptionSlider& option, const QRect& thumb,
                          const Rendering& rendered) {
  const int k = int(bar.devicePixelRatioF());
  const QImage real = rendered(std::nullopt), here = rendered(option.sliderPosition);
  const int height = real.height();
  if (here.size() != real.size() || !Opaque(real)) return false;

  // The thumb at a second place, clear of the first by two rows at least.
  QStyleOptionSlider there = option;
  QRect away;
  bool found = false;
  const int range = option.maximum - option.minimum;
  for (const int v : {option.minimum + range / 4, option.minimum + range / 2, option.maximum - range / 4}) {
    if (v <= option.minimum || v >= option.maximum) continue;
    there.sliderPosition = there.sliderValue = v;
    away = ThumbOf(bar, there);
    if (away.left() != thumb.left() || away.size() != thumb.size()) continue;
    found = away.bottom() + 4 < thumb.top() || away.top() > thumb.bottom() + 4;
    if (found) break;
  }
  if (!found) return false;
  const QImage drawnAway = rendered(there.sliderPosition);
  if (!Opaque(drawnAway)) return false;

  // The rows each thumb's drawing covers: where the two drawings differ,
  // nearer the one thumb or the other; the same rows about each thumb.
  const auto alike = [](const QImage& a, int y, const QImage& b, int by) {
    return std::memcmp(a.constScanLine(y), b.constScanLine(by), std::size_t(a.bytesPerLine())) == 0;
  };
  const int hereAt = thumb.top() * k, awayAt = away.top() * k, middle = (hereAt + awayAt + thumb.height() * k) / 2;
  int first[2] = {height, height}, last[2] = {-1, -1};  // rows about this thumb and the other
  for (int y = 0; y < height; ++y) {
    if (alike(here, y, drawnAway, y)) continue;
    const int which = (y < middle) == (hereAt < awayAt) ? 0 : 1;
    first[which] = std::min(first[which], y);
    last[which] = y;
  }
  const int from = first[0] - hereAt, to = last[0] + 1 - hereAt;
  if (last[0] < 0 || last[1] < 0 || first[1] - awayAt != from || last[1] + 1 - awayAt != to) return false;
  const int top = hereAt + from, end = hereAt + to;

  // The bar with no thumb, as the style draws it: the first drawing, with
  // the second's rows where the first has its thumb. Its rows the thumb
  // passes over are alike.
  QImage bare = here.copy();
  CopyRows(drawnAway, top, bare, top, end - top);
  for (int y = top + 1; y < end; ++y)
    if (!alike(bare, y, bare, top)) return false;
  int zoneTop = top, zoneEnd = end;
  while (zoneTop > 0 && alike(bare, zoneTop - 1, bare, top)) --zoneTop;
  while (zoneEnd < height && alike(bare, zoneEnd, bare, top)) ++zoneEnd;
  if (awayAt + from < zoneTop || awayAt + to > zoneEnd) return false;

  // The thumb's rows moved to the second place give the style's drawing
  // there, all of it.
  QImage moved = bare.copy();
  CopyRows(here, top, moved, awayAt + from, end - top);
  if (moved != drawnAway) return false;
  // Where the thumb goes the style's drawing is the bar's own paint (which
  // may differ elsewhere, in its arrows: the rows there are the paint's).
  for (int y = zoneTop; y < zoneEnd; ++y)
    if (!alike(real, y, here, y)) return false;

  k_ = k;
  from_ = from;
  to_ = to;
  bare_ = real.convertToFormat(QImage::Format_RGB32);
  CopyRows(bare.convertToFormat(QImage::Format_RGB32), zoneTop, bare_, zoneTop, zoneEnd - zoneTop);
  thumbRows_ = real.copy(0, top, real.width(), end - top).convertToFormat(QImage::Format_RGB32);
  zoneTop_ = zoneTop;
  zoneEnd_ = zoneEnd;
  return true;
}

bool ScrollBarSteps::Paint(QScrollBar& bar, const QStyleOptionSlider& option, const QRegion& region) const {
  if (!usable_) return false;
  const Now now = At(bar, option);
  if (!now.steppable || now.key != key_) return false;
  const int top = now.thumb.top() * k_ + from_, end = now.thumb.top() * k_ + to_;
  if (top < zoneTop_ || end > zoneEnd_) return false;
  QPainter painter(&bar);
  // In bands of fewer rows than the toolkit hands to its worker threads: a
  // page step's two places would each be split among them, the paint
  // waiting for the workers, for a copy that costs less than the waking.
  const int band = std::max(1, StripRows / k_) * k_;
  for (const QRect& r : region) {
    const auto draw = [&](int from, int to, const QImage& source, int sourceRow) {
      for (; from < to; from += band, sourceRow += band) {
        const int rows = std::min(band, to - from);
        painter.drawImage(QRectF(r.x(), qreal(from) / k_, r.width(), qreal(rows) / k_), source,
                          QRectF(r.x() * k_, sourceRow, r.width() * k_, rows));
      }
    };
    const int from = r.top() * k_, to = (r.bottom() + 1) * k_;
    draw(from, std::min(to, top), bare_, from);
    draw(std::max(from, top), std::min(to, end), thumbRows_, std::max(from, top) - top);
    draw(std::max(from, end), to, bare_, std::max(from, end));
  }
  return true;
}

}  // namespace platform
