#include <QApplication>
#include <QFontMetrics>

#include "platform/ui/dialog_units.h"

namespace platform {

DialogBaseUnits DialogFontBaseUnits() {
  // The average width is taken over the 52 Latin letters and rounded, the
  // way the dialog manager measures its font.
  const QFontMetrics metrics(QApplication::font());
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(width / 26 + 1) / 2, metrics.height()};
}

}  // namespace platform
