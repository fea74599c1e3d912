#include "platform/ui/window_ops_qt.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QVariant>
#include <QWindow>
#include <optional>

#include "platform/ui/drawing_surface_qt.h"
#include "platform/ui/frame_placement_qt.h"
#include "platform/ui/services.h"

namespace platform {
namespace {

constexpr char CommandProperty[] = "qmCommand";

QWidget* AsWidget(WindowHandle handle) { return static_cast<QWidget*>(handle); }

Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

QMargins FrameMargins(const QWidget* window) {
  if (const QWindow* handle = window->windowHandle()) return handle->frameMargins();
  return {};
}

void Show(QWidget* window, int showCmd) {
  switch (showCmd) {
    case SW_SHOWMINIMIZED:
    case 6:  // SW_MINIMIZE
    case 7:  // SW_SHOWMINNOACTIVE
      window->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      window->showMaximized();
      break;
    default:
      // Any other command, even "hide", shows the window as it is: a
      // hidden reader could not be reached again.
      window->showNormal();
      break;
  }
}

// The placement a window had when it went full screen: its normal frame and
// show state. The window manager may drop the maximised state under full
// screen, and on the way out the toolkit takes the full-screen rectangle for
// the normal one while the state is normal before the frame is; so it is
// kept until the window is seen normal at a size of its own.
constexpr char UnderFullScreenProperty[] = "qmUnderFullScreen";

WindowPlacement LivePlacementOf(QWidget* window);

std::optional<WindowPlacement> PlacementUnderFullScreen(QWidget* window) {
  const QVariantList kept = window->property(UnderFullScreenProperty).toList();
  if (kept.size() != 2) return std::nullopt;
  const Qt::WindowStates state = window->windowState();
  if (!(state & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))) {
    const QScreen* screen = window->screen();
    if (!screen || window->geometry() != screen->geometry()) {
      window->setProperty(UnderFullScreenProperty, QVariant());
      return std::nullopt;
    }
  }
  WindowPlacement placement = LivePlacementOf(window);
  placement.normalPosition = ToRect(kept[0].toRect());
  if (state & Qt::WindowFullScreen) {
    placement.showCmd = kept[1].toInt();
    placement.fullScreen = true;
  }
  return placement;
}

WindowPlacement PlacementOf(QWidget* window) {
  if (const std::optional<WindowPlacement> under = PlacementUnderFullScreen(window)) return *under;
  return LivePlacementOf(window);
}

WindowPlacement LivePlacementOf(QWidget* window) {
  WindowPlacement placement{SW_SHOWNORMAL, {}};
  if (window->isMinimized()) {
    placement.showCmd = SW_SHOWMINIMIZED;
  } else if (window->isMaximized()) {
    placement.showCmd = SW_SHOWMAXIMIZED;
  }
  placement.fullScreen = window->isFullScreen();
  QRect frame;
  if (const FramePlacer* placer = FramePlacer::Of(window)) {
    frame = placer->NormalFrame();
  } else {
    const QRect normal = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    frame = normal.marginsAdded(FrameMargins(window));
  }
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen) frame.translate(-screen->availableGeometry().topLeft());
  placement.normalPosition = ToRect(frame);
  // A Wayland client is never told where its windows are.
  placement.positionKnown = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  return placement;
}

void Move(QWidget* w, int x, int y, int width, int height) {
  if (w->isWindow()) {
    PlaceFrame(w, QRect(x, y, width, height));
  } else if (qobject_cast<QToolBar*>(w) && w->parentWidget()) {
    // A toolbar at the top spans its parent's whole width, as the control does.
    w->setGeometry(0, y, w->parentWidget()->width(), height);
  } else {
    w->setGeometry(x, y, width, height);
  }
}

// The menu bar of a window: a main window's own, or one set on a dialog.
QMenuBar* MenuBarOf(QWidget* window) {
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    return main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
  }
  return window ? window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

template <typename Act>
void ForEachItem(const QWidget* menu, std::uint16_t command, Act act) {
  if (!menu) return;
  for (QAction* action : menu->actions()) {
    if (action->menu()) ForEachItem(action->menu(), command, act);
    const QVariant id = action->property(CommandProperty);
    if (id.isValid() && id.toUInt() == command) act(action);
  }
}

}  // namespace

void SetMenuItemCommand(QAction* item, std::uint16_t command) { item->setProperty(CommandProperty, command); }

QAction* FindMenuItem(const QWidget* menuBar, std::uint16_t command) {
  QAction* found = nullptr;
  ForEachItem(menuBar, command, [&found](QAction* action) {
    if (!found) found = action;
  });
  return found;
}

void PlaceFrame(QWidget* window, const QRect& frame) {
  FramePlacer* placer = FramePlacer::Of(window);
  if (!placer) placer = new FramePlacer(window);
  placer->PlaceFrame(frame);
}

void FillQtWindowOps(ui::Services& ops) {
  ops.getClientRect = [](WindowHandle handle) {
    const QWidget* w = AsWidget(handle);
    if (const DrawingSurface* surface = ClientSurfaceOf(w)) w = surface->Client();
    return w ? Rect{0, 0, w->width(), w->height()} : Rect{};
  };
  ops.getRect = [](WindowHandle handle) {
    const QWidget* w = AsWidget(handle);
    if (!w) return Rect{};
    if (const FramePlacer* placer = FramePlacer::Of(w)) return ToRect(placer->Frame());
    if (w->isWindow()) return ToRect(w->frameGeometry());
    return ToRect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
  };
  ops.moveWindow = [](WindowHandle handle, int x, int y, int width, int height, bool) {
    if (QWidget* w = AsWidget(handle)) Move(w, x, y, width, height);
  };
  ops.showWindow = [](WindowHandle handle, int showCmd) {
    if (QWidget* w = AsWidget(handle)) Show(w, showCmd);
  };
  ops.getWindowPlacement = [](WindowHandle handle) {
    QWidget* w = AsWidget(handle);
    return w ? PlacementOf(w) : WindowPlacement{SW_SHOWNORMAL, {}};
  };
  ops.setFullScreen = [](WindowHandle handle, bool on) {
    QWidget* w = AsWidget(handle);
    if (!w || w->isFullScreen() == on) return;
    Qt::WindowStates state = w->windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized);
    if (on) {
      const WindowPlacement under = PlacementOf(w);
      const Rect& r = under.normalPosition;
      w->setProperty(UnderFullScreenProperty,
                     QVariantList{QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), under.showCmd});
      state |= Qt::WindowFullScreen;
    } else if (const std::optional<WindowPlacement> under = PlacementUnderFullScreen(w)) {
      // Back to the state it was entered from.
      if (under->showCmd == SW_SHOWMAXIMIZED) state |= Qt::WindowMaximized;
    }
    if (FramePlacer* placer = FramePlacer::Of(w)) {
      placer->ChangeState(state);
    } else {
      w->setWindowState(state);
    }
  };
  ops.getSystemMetrics = [](int index) {
    // Window managers here keep a maximised window's frame inside the work area.
    if (index == SM_CXVSCROLL) return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return 0;
  };
  ops.setScrollRange = [](WindowHandle handle, int maximum, int position, int page) {
    if (DrawingSurface* surface = ClientSurfaceOf(AsWidget(handle))) surface->SetScrollRange(maximum, position, page);
  };
  ops.getScrollPosition = [](WindowHandle handle) {
    const DrawingSurface* surface = ClientSurfaceOf(AsWidget(handle));
    return surface ? surface->ScrollPosition() : 0;
  };
  ops.invalidate = [](WindowHandle handle, bool erase) {
    if (DrawingSurface* surface = ClientSurfaceOf(AsWidget(handle))) {
      surface->Invalidate(erase);
    } else if (QWidget* w = AsWidget(handle)) {
      w->update();
    }
  };
  ops.getMenu = [](WindowHandle handle) -> MenuHandle { return MenuBarOf(AsWidget(handle)); };
  ops.isMenuItemChecked = [](MenuHandle menu, std::uint16_t command) {
    const QAction* item = FindMenuItem(static_cast<QWidget*>(menu), command);
    return item && item->isChecked();
  };
  ops.checkMenuItem = [](MenuHandle menu, std::uint16_t command, bool checked) {
    ForEachItem(static_cast<QWidget*>(menu), command, [checked](QAction* item) { item->setChecked(checked); });
  };
  ops.getDC = [](WindowHandle handle) -> DeviceContext* {
    DrawingSurface* surface = ClientSurfaceOf(AsWidget(handle));
    return surface ? surface->GetDC() : nullptr;
  };
  ops.releaseDC = [](WindowHandle handle, DeviceContext*) {
    if (DrawingSurface* surface = ClientSurfaceOf(AsWidget(handle))) surface->ShowDrawn();
  };
  ops.destroyWindow = [](WindowHandle handle) {
    if (QWidget* w = AsWidget(handle)) w->close();
  };
  ops.postQuitMessage = [](int exitCode) {
    // Also right when the event loop has not started yet: it ends at once
    // then. Met outside any loop (events processed by hand), there is no
    // loop to end: asking Qt to quit then would end every loop started
    // later at once, a later window's dialogs included.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [exitCode] {
          if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode);
        },
        Qt::QueuedConnection);
  };
  ops.getScreens = [] {
    std::vector<ScreenInfo> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
      screens.push_back({ToRect(screen->geometry()), ToRect(screen->availableGeometry()),
                         screen == QGuiApplication::primaryScreen()});
    }
    return screens;
  };
}

}  // namespace platform
