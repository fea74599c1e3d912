#pragma once
// The main window's reading view: its rectangle below the toolbar and inside
// the gutter, its creation and resizing, and the main window's painting.
#include "platform/base/window_handle.h"
#include "platform/ui/window_ops.h"
#include "view/paint_view.h"

// The view's rectangle at creation: the client area less the toolbar (whose
// height minus one it starts below) and the gutter g (g on the left and the
// top, 2g on the right and the bottom, each only where the size exceeds 2g).
platform::Rect MainViewRect(platform::Rect client, int toolbarHeight, int gutter);

// The WM_CREATE work after the toolbar: the view over the window's device
// context, the current lesson laid out from LastPosition, the scroll bar.
void CreateMainView(platform::WindowHandle window);

// Once the window has its place and size at start: a top line past the last
// full page of the lesson as laid out now (a line stored for another size or
// face) goes back to that page, painted again. True when it moved.
bool SettleStartPosition(platform::WindowHandle window);

// The WM_SIZE work for a new client size: MainWindowExtent, the toolbar's
// width and the view's new size with its new layout (none when the view
// has that size already).
void ResizeMainView(platform::WindowHandle window, int width, int height);

// MainWindowExtent from the window's rectangle less the gutter. Also when the
// frame alone changes: a window manager tells the frame only after the window
// is shown, with no change of the client size.
void RecordMainWindowExtent(platform::WindowHandle window);

// Paints the view on dc (none: the window's own). With Clear the area below
// the toolbar is filled white first and the view's background cleared.
void PaintMain(platform::DeviceContext* dc, PaintBackground background);

// Full redraw of the window (none: the main window), then the scroll bar.
void RedrawMain(platform::WindowHandle window);

// Scroll range 0 .. maxTopLine and position TopLine, with the last full page's line
// units as the page (the thumb's share), when the window has a scroll bar.
void UpdateScrollBar(platform::WindowHandle window);
