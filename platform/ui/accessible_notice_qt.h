#pragma once
// Where the program's own accessibility notices (a caret moved, a focus
// taken, an object replaced) go: to assistive technology, or to a sink a
// test sets to watch them, since no platform without a desktop passes
// them on.
#include <functional>

class QAccessibleEvent;

namespace platform {

// Passes the notice to the sink when one is set, else to assistive technology.
void NotifyAccessibility(QAccessibleEvent* event);

// Whether notices are wanted: a sink is set or assistive technology listens.
bool AccessibilityNoticesWanted();

// Sets where notices go (none: to assistive technology); returns the one set before.
using AccessibleNoticeSink = std::function<void(QAccessibleEvent*)>;
AccessibleNoticeSink SetAccessibleNoticeSink(AccessibleNoticeSink sink);

}  // namespace platform
