/*
 * Routes accessibility events by one shared sink, read afresh at each call, so a swap counts from
 * the next notice.
 */
#include "platform/ui/accessible_notice_qt.h"

#include <QAccessible>
#include <utility>

namespace platform {
namespace {

AccessibleNoticeSink& NoticeSink() {
  // Made empty on first use, so callers running during static initialisation find it ready.
  static AccessibleNoticeSink sink;
  return sink;
}

}  // namespace

void NotifyAccessibility(QAccessibleEvent* event) {
  if (NoticeSink()) {
    NoticeSink()(event);
  } else {
    QAccessible::updateAccessibility(event);
  }
}

bool AccessibilityNoticesWanted() { return NoticeSink() || QAccessible::isActive(); }

AccessibleNoticeSink SetAccessibleNoticeSink(AccessibleNoticeSink sink) {
  return std::exchange(NoticeSink(), std::move(sink));
}

}  // namespace platform
