#pragma once
// A top-level window placed by its outer rectangle, frame included, as the
// stored placement gives it. A window manager tells the frame's size only
// once it has framed the window, after it is shown, and may tell it a moment
// after the window shows (or after a change of state) with the old frame
// still in force. So the outer rectangle asked for is what the window stands
// for until it has been shown in its normal state, and for a short while
// after that a late change of the frame moves the inside again. A change of
// state the program asks for may pass through the normal state on its way
// (maximised to full screen and back): nothing is placed until it is through.
#include <optional>

#include "platform/base/gdi_types.h"

namespace platform {

// The frame's width on each side.
struct FrameMargins {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// The inside of an outer rectangle (at least one pixel each way), and back.
Rect InsideOfFrame(const Rect& frame, const FrameMargins& margins);
Rect FrameAround(const Rect& inside, const FrameMargins& margins);

// How the window is shown, as far as its frame goes.
enum class ShowState { Normal, Maximised, Minimised, FullScreen };

struct FramePlacement {
  std::optional<Rect> asked;        // outer rectangle not yet shown in the normal state
  std::optional<Rect> settling;     // shown, with the frame `used`; a later frame moves it again
  FrameMargins used;
  std::optional<FrameMargins> normalMargins;  // the frame of the normal state, once seen
  std::optional<ShowState> changingTo;        // asked for by the program, not yet told back
};

// Placing by an outer rectangle: the inside to set now, with the frame of the
// normal state if it has been seen, else the frame told so far (often none
// before the window is shown).
Rect StartFramePlacement(FramePlacement& placement, const Rect& frame, const FrameMargins& toldSoFar);

// The program asks for the window to be shown in another state; until the
// window system tells that state back, what the window shows is on the way.
void ChangeShowState(FramePlacement& placement, ShowState to);
// The window system tells the state the window is in.
void ShowStateTold(FramePlacement& placement, ShowState state);

// The window is shown with this frame; normal tells that it is neither
// maximised nor minimised. The inside that gives the outer rectangle asked
// for: the first time the window shows in its normal state after a placement
// (not on the way to another state), and again while it settles if the frame
// has changed since; else none.
std::optional<Rect> SettleFramePlacement(FramePlacement& placement, const FrameMargins& shown, bool normal);

// The window has settled: from now on a change of frame is the user's or the
// window manager's business.
void EndFrameSettling(FramePlacement& placement);

// The restored rectangle with its frame, as the placement is stored: the one
// asked for while it has not been shown in the normal state, else the
// restored inside with the frame of the normal state.
Rect NormalFrame(const FramePlacement& placement, const Rect& normalInside, const FrameMargins& shown, bool normal);

}  // namespace platform
