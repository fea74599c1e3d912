#pragma once
// A scroll bar's line steps drawn without its style. A step moves a thumb
// of the same length by a few rows; the style would draw the whole bar
// again for the few rows that change (its fills, gradients and arrows cost
// about the same for a band as for the bar). Instead the rows the thumb's
// drawing covers (its edge's too) are copied from a rendering of the bar
// to the thumb's new place, and every other row from the bar as it is with
// the thumb away from it.
//
// That holds only for some bars and places, so it is looked at once for
// each size and state of the bar, from drawings with the thumb at two
// places: every pixel is opaque (nothing of what lies below shows
// through), the rows the thumb passes over are all alike, the thumb's rows
// copied from the first place give the whole drawing at the second, and
// there the drawings are the bar's own paint. A bar under the pointer or
// with a button held, at an end of its range, or at a pixel ratio that is
// not a whole number is left to the style.
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QStyleOptionSlider>
#include <functional>
#include <optional>
#include <tuple>

class QScrollBar;
class QStyle;

namespace platform {

class ScrollBarSteps {
 public:
  // The bar rendered on a transparent image at its pixel ratio: by its own
  // paint, or (given a slider position) by its style handed its option with
  // the thumb at that position, on the same painter.
  using Rendering = std::function<QImage(std::optional<int> position)>;

  // Looks at bar as it is now when its size or state is new: option is
  // what its paint hands the style (every part, none active). Call it
  // where rendering the bar is allowed: not from its paint.
  void Prepare(QScrollBar& bar, const QStyleOptionSlider& option, const Rendering& rendered);
  // Paints region of bar from the renderings; false, painting nothing,
  // when they do not give the bar as it is now (then the style paints it).
  bool Paint(QScrollBar& bar, const QStyleOptionSlider& option, const QRegion& region) const;

 private:
  // Size, thumb's column and length, pixel ratio, style, palette, state.
  using Key = std::tuple<QSize, QRect, qreal, const QStyle*, qint64, int>;
  struct Now {
    bool steppable;
    Key key;
    QRect thumb;
  };
  static Now At(const QScrollBar& bar, const QStyleOptionSlider& option);
  bool Look(QScrollBar& bar, const QStyleOptionSlider& option, const QRect& thumb, const Rendering& rendered);

  bool looked_ = false;
  bool usable_ = false;
  Key key_;
  int k_ = 1;           // device pixels per pixel
  QImage bare_;         // the bar with the thumb away from every row
  QImage thumbRows_;    // the rows the thumb's drawing covers, device pixels
  int from_ = 0;        // their first and end rows from the thumb's top, device pixels
  int to_ = 0;
  int zoneTop_ = 0;     // device rows of bare_ alike, where the thumb's rows may go
  int zoneEnd_ = 0;
};

}  // namespace platform
