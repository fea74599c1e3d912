/*
 * Converts between a window's outer rectangle and its inside while the frame's margins are still
 * becoming known. A placement moves from asked to settling at the first settle in the normal
 * state. Until settling ends, changed margins give a new inside from that same outer rectangle.
 * All state lives in the caller's FramePlacement.
 */
#include "platform/ui/frame_placement.h"

#include <algorithm>
#include <utility>

namespace platform {

Rect InsideOfFrame(const Rect& frame, const FrameMargins& m) {
  const Rect inside{frame.left + m.left, frame.top + m.top, frame.right - m.right, frame.bottom - m.bottom};
  // Margins wider than the frame would invert the result: frame 0..10 with margins 8 and 8 gives
  // 8..2, raised to 8..9, which FrameAround turns into 0..17.
  return {inside.left, inside.top, std::max(inside.right, inside.left + 1), std::max(inside.bottom, inside.top + 1)};
}

Rect FrameAround(const Rect& inside, const FrameMargins& m) {
  return {inside.left - m.left, inside.top - m.top, inside.right + m.right, inside.bottom + m.bottom};
}

Rect StartFramePlacement(FramePlacement& placement, const Rect& frame, const FrameMargins& toldSoFar) {
  placement.asked = frame;
  placement.settling.reset();
  return InsideOfFrame(frame, placement.normalMargins.value_or(toldSoFar));
}

void ChangeShowState(FramePlacement& placement, ShowState to) { placement.changingTo = to; }

void ShowStateTold(FramePlacement& placement, ShowState state) {
  // Any other state told leaves the wait in force.
  if (placement.changingTo == state) placement.changingTo.reset();
}

std::optional<Rect> SettleFramePlacement(FramePlacement& placement, const FrameMargins& shown, bool normal) {
  if (!normal) return std::nullopt;  // a maximised frame says nothing of the normal one
  if (placement.changingTo) return std::nullopt;  // a state passed through, its frame perhaps too
  if (placement.asked) {
    // Emptying asked sends later calls to the comparison below.
    placement.settling = std::exchange(placement.asked, std::nullopt);
  } else if (!placement.settling || placement.used == shown) {
    return std::nullopt;
  }
  placement.used = shown;
  placement.normalMargins = shown;
  return InsideOfFrame(*placement.settling, shown);
}

void EndFrameSettling(FramePlacement& placement) { placement.settling.reset(); }

Rect NormalFrame(const FramePlacement& placement, const Rect& normalInside, const FrameMargins& shown, bool normal) {
  if (placement.asked) return *placement.asked;
  // Outside the normal state, shown belongs to another frame, so the remembered margins come
  // first.
  return FrameAround(normalInside, normal ? shown : placement.normalMargins.value_or(shown));
}

}  // namespace platform
