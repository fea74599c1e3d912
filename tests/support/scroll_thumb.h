#pragma once
// Where a vertical scroll bar's thumb is drawn and how long, and how long its style
// would draw it for a part of the range in view: the thumb's share of the
// groove is the page's share of the range plus the page, down to the style's
// shortest thumb.
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

inline QStyleOptionSlider ScrollBarOption(const QScrollBar& bar) {
  QStyleOptionSlider o;
  o.initFrom(&bar);
  o.orientation = bar.orientation();
  o.minimum = bar.minimum();
  o.maximum = bar.maximum();
  o.sliderPosition = bar.sliderPosition();
  o.sliderValue = bar.value();
  o.singleStep = bar.singleStep();
  o.pageStep = bar.pageStep();
  o.subControls = QStyle::SC_All;
  return o;
}

inline QRect ThumbRect(const QScrollBar& bar) {
  const QStyleOptionSlider o = ScrollBarOption(bar);
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &bar);
}

inline int ThumbLength(const QScrollBar& bar) { return ThumbRect(bar).height(); }

// The thumb's length when page of the range 0 .. maximum is in view.
inline int ThumbLengthFor(const QScrollBar& bar, int maximum, int page) {
  const QStyleOptionSlider o = ScrollBarOption(bar);
  const int groove = bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, &bar).height();
  const int shortest = bar.style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, &o, &bar);
  return std::max(shortest, groove * page / (maximum + page));
}
