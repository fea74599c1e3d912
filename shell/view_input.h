#pragma once
// Keys, scroll-bar requests, the wheel and left clicks in the main window.
#include <cstdint>

#include "platform/ui/scroll_requests.h"
#include "platform/ui/wheel_turn.h"
#include "platform/base/window_handle.h"

struct ReadingView;

// The scroll-bar request codes and the wheel's notch, as the handlers below take them.
using platform::SB_LINEUP;
using platform::SB_LINEDOWN;
using platform::SB_PAGEUP;
using platform::SB_PAGEDOWN;
using platform::SB_THUMBPOSITION;
using platform::SB_THUMBTRACK;
using platform::SB_TOP;
using platform::SB_BOTTOM;
using platform::SB_ENDSCROLL;
using platform::WHEEL_DELTA;

// A key went down (modifiers are not looked at): 0 for a key of the table, 1 for any other.
int HandleKeyDown(platform::WindowHandle window, int virtualKey);

// Scrolls the main view to line unit topLine, as a key scrolls it (the
// page moved or painted, the scroll bar brought up to date).
void ScrollMainTo(platform::WindowHandle window, int topLine);

// A scroll-bar request with the thumb position (signed 16-bit); returns 1.
int HandleVerticalScroll(platform::WindowHandle window, int code, std::int16_t thumbPosition);

// The wheel turned or a touchpad swiped: the desktop's lines for each notch,
// the parts of a notch and the pixels kept until they make a line (of the
// view's line height); returns 0.
int HandleMouseWheel(platform::WindowHandle window, const platform::WheelTurn& turn);

// A left click at x, y of the client area (where the button went down),
// taken at its release: unless its press selected, the selection is
// cleared and the click pages; returns 0.
int HandleLeftButtonDown(platform::WindowHandle window, std::uint16_t x, std::uint16_t y);

// Whether x, y lies in the view, with the gutter as tolerance on every side but the bottom.
bool HitTestView(const ReadingView* view, int x, int y);

// Pages back or forward by where the click fell; true when it paged.
bool ClickToPage(platform::WindowHandle window, ReadingView* view, int x, int y);

// Whether the main view was last scrolled by a screen and the page that
// paging brings next is not drawn ahead yet.
bool PageAheadWanted();

// Draws aside the page the main view's last paging brings next, with the
// step the same key, scroll-bar request or click takes now (for the window
// to do while it is idle); true when one was drawn.
bool DrawNextPageAhead(platform::WindowHandle window);

// Frees the page drawn ahead and forgets the paging (when it seems over:
// a while after the last page turn, at any other scroll).
void DropNextPageAhead();
