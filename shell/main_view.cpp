#include "shell/main_view.h"

#include "shell/flags.h"
#include "shell/settings_record.h"
#include "shell/display_settings.h"
#include "content/content_blob.h"
#include "platform/ui/message_box.h"
#include "platform/draw/paint_objects.h"
#include "view/draw_piece.h"
#include "view/line_layout.h"
#include "view/paint_view.h"
#include "view/reading_view.h"

namespace {

int ToolbarHeight() {
  if (!Settings.toolbar) return 0;
  const platform::Rect r = platform::GetRect(Settings.toolbar);
  return r.bottom - r.top;
}

// The gutter taken off a rectangle: g at the left and the top, 2g at the
// right and the bottom, in each direction only where the size exceeds 2g.
platform::Rect TakeGutter(platform::Rect r, int g) {
  if (r.bottom - r.top > 2 * g) {
    r.top += g;
    r.bottom -= 2 * g;
  }
  if (r.right - r.left > 2 * g) {
    r.left += g;
    r.right -= 2 * g;
  }
  return r;
}

}  // namespace

platform::Rect MainViewRect(platform::Rect client, int toolbarHeight, int gutter) {
  if (toolbarHeight > 0) client.top += toolbarHeight - 1;
  return TakeGutter(client, gutter);
}

void CreateMainView(platform::WindowHandle window) {
  platform::DeviceContext* dc = platform::GetDC(window);
  const platform::Rect rect =
      MainViewRect(platform::GetClientRect(window), ToolbarHeight(), Settings.surroundingGutter);
  Settings.mainView = CreateReadingView(dc, &rect, Settings.fontChoice, 100);
  if (!Settings.mainView) return;
  TakeReverseSetting(Settings.mainView);
  Settings.mainView->comfortableWidth = Settings.comfortableWidth;
  Settings.mainView->colours = SchemeColours(ShownScheme(Settings.pageScheme, Settings.desktopDark));
  std::uint8_t* text = LoadContent(Settings.currentLesson, nullptr);
  if (!text) {
    platform::MessageBox(window, u"Resource not found", u"Error", platform::MB_ICONWARNING);
    return;
  }
  LayOutText(Settings.mainView, text, PreviousText::Keep);
  Settings.mainView->topLine = Settings.lastPosition;
  UpdateScrollBar(window);
}

bool SettleStartPosition(platform::WindowHandle window) {
  ReadingView* view = Settings.mainView;
  if (!view || view->topLine <= view->maxTopLine) return false;
  view->topLine = view->maxTopLine;
  RedrawMain(window);
  return true;
}

void RecordMainWindowExtent(platform::WindowHandle window) {
  const platform::Rect frame = TakeGutter(platform::GetRect(window), Settings.surroundingGutter);
  Settings.mainWindowExtent = {frame.right - frame.left, frame.bottom - frame.top};
}

void ResizeMainView(platform::WindowHandle window, int width, int height) {
  const int g = Settings.surroundingGutter;
  if (width > 2 * g) width -= 2 * g;
  if (height > 2 * g) height -= 2 * g;
  RecordMainWindowExtent(window);

  ReadingView* view = Settings.mainView;
  if (!view) return;
  // The view's size below the toolbar: when it has that size already, its
  // layout stands.
  const int th = Settings.toolbar ? ToolbarHeight() : 0;
  if (view->width == width && view->height == height - th) return;
  if (Settings.toolbar) {
    height -= th;
    platform::MoveWindow(Settings.toolbar, 0, 0, width, th, true);
  }
  ResizeReadingView(view, width, height);
  UpdateScrollBar(window);
}

void PaintMain(platform::DeviceContext* dc, PaintBackground background) {
  platform::DeviceContext* own = nullptr;
  if (!dc) dc = own = platform::GetDC(Settings.mainWindow);
  // The window's image is cleared to white when it is made or resized: a page
  // of another colour is painted whole, its background included.
  if (Settings.mainView && Settings.mainView->colours.page != PageColours{}.page) background = PaintBackground::Clear;
  if (background == PaintBackground::Clear && dc) {
    platform::Rect r = platform::GetClientRect(Settings.mainWindow);
    if (Settings.toolbar) r.top += ToolbarHeight() - 1;
    FillInColour(dc, r, Settings.mainView ? Settings.mainView->colours.page : PageColours{}.page);
  }
  PaintView(Settings.mainView, background);
  if (own) platform::ReleaseDC(Settings.mainWindow, own);
}

void RedrawMain(platform::WindowHandle window) {
  if (!window) window = Settings.mainWindow;
  platform::DeviceContext* dc = platform::GetDC(window);
  PaintMain(dc, PaintBackground::Clear);
  platform::ReleaseDC(window, dc);
  UpdateScrollBar(window);
}

void UpdateScrollBar(platform::WindowHandle window) {
  if (!HasScrollBar(Settings.flags) || !Settings.mainView) return;
  const ReadingView& view = *Settings.mainView;
  // The page: the line units the last full page shows, whatever the position.
  platform::SetScrollRange(window, view.maxTopLine, view.topLine, view.unitCount - view.maxTopLine);
}
