#include "app/main_window_qt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QToolBar>
#include <QTimer>
#include <QWindow>

#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "platform/flags.h"
#include "platform/product_names.h"
#include "app/instance_forward.h"
#include "shell/main_view.h"
#include "shell/menu_checks.h"
#include "app/menu_table.h"
#include "app/reader_accessible_qt.h"
#include "app/reader_surface_qt.h"
#include "platform/settings_record.h"
#include "app/shutdown.h"
#include "shell/view_input.h"
#include "platform/virtual_keys.h"
#include "platform/virtual_keys_qt.h"
#include "platform/window_ops.h"
#include "resources/images.h"
#include "view/reading_view.h"
#include "resources/images_qt.h"

namespace {

QString FromUtf16(const char16_t* s) { return QString::fromUtf16(s); }

// A menu label as tooltip text: without the mnemonic marks.
QString PlainLabel(const char16_t* label) {
  QString text = FromUtf16(label);
  return text.remove(QLatin1Char('&'));
}

MainWindowQt* TheMainWindow() { return static_cast<MainWindowQt*>(Settings.mainWindow); }

QMargins FrameMargins(const QWidget* window) {
  if (const QWindow* handle = window->windowHandle()) return handle->frameMargins();
  return {};
}

}  // namespace

MainWindowQt::MainWindowQt() {
  Settings.mainWindow = this;
  InstallReaderAccessibility();
  setWindowTitle(QString::fromUtf16(ProductName16.data(), ProductName16.size()));
  setWindowIcon(resources::ImageIcon(IconMainId));
  resize(640, 480);  // the toolkit's default size, until the placement says otherwise

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  surface_ = new ReaderSurface(central);
  if (HasScrollBar(Settings.flags)) {
    scrollBar_ = new QScrollBar(Qt::Vertical, central);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setRange(0, 0);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(0);  // the page size is never set
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &MainWindowQt::scrollBarAction);
    connect(scrollBar_, &QScrollBar::sliderReleased, this, &MainWindowQt::scrollBarReleased);
    scrollBar_->installEventFilter(this);  // its wheel turns scroll by the window's rule
  }
  if (scrollBar_ && ScrollBarOnLeft(Settings.flags)) layout->addWidget(scrollBar_);
  layout->addWidget(surface_, 1);
  if (scrollBar_ && !ScrollBarOnLeft(Settings.flags)) layout->addWidget(scrollBar_);
  setCentralWidget(central);

  buildMenu();
  buildToolbar();
  buildAccelerators();

  // Lay the widgets out now, so that the client area has its size when the
  // view is created over it.
  central->setGeometry(0, 0, width(), height() - menuBar()->sizeHint().height());
  layout->activate();
  surface_->resizeBackingImage();
  toolbar_->setGeometry(0, 0, surface_->width(), toolbar_->sizeHint().height());

  CreateMainView(this);
  UpdateReverseCheck(this, CheckMode::Set);
  // The Bookmark check mark is set here once bookmarks exist.
  surface_->setFocus();
}

MainWindowQt::~MainWindowQt() {
  if (Settings.mainWindow == this) {
    Settings.mainWindow = nullptr;
    Settings.toolbar = nullptr;
  }
}

QAction* MainWindowQt::menuAction(std::uint16_t command) const {
  auto it = menuActions_.find(command);
  return it == menuActions_.end() ? nullptr : it->second;
}

void MainWindowQt::buildMenu() {
  for (const DropDownMenu& menu : MainMenu()) {
    QMenu* dropDown = menuBar()->addMenu(FromUtf16(menu.title));
    for (const MenuItem& item : menu.items) {
      if (!item.label) {
        dropDown->addSeparator();
        continue;
      }
      // The shortcut text after a tab is only shown; the accelerators are bound apart.
      QString text = FromUtf16(item.label);
      if (item.shortcut) text += QLatin1Char('\t') + FromUtf16(item.shortcut);
      QAction* action = dropDown->addAction(text);
      action->setEnabled(IsCommandEnabled(item.command));
      action->setCheckable(item.command == CmdReverse || item.command == CmdBookmark);
      const std::uint16_t command = item.command;
      connect(action, &QAction::triggered, this, [this, action, command](bool checked) {
        // A check mark changes only through the command itself.
        if (action->isCheckable()) action->setChecked(!checked);
        DispatchCommand(this, command);
        surface_->update();
      });
      menuActions_.emplace(command, action);
    }
  }
}

void MainWindowQt::buildToolbar() {
  toolbar_ = new QToolBar(surface_);
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setFocusPolicy(Qt::NoFocus);
  toolbar_->setIconSize(QSize(resources::ToolbarImageSize, resources::ToolbarImageSize));
  for (const ToolbarButton& button : MainToolbarButtons()) {
    QAction* action = toolbar_->addAction(
        resources::StripIcon(ToolbarBitmapId, button.image, resources::ToolbarImageSize),
        PlainLabel(MenuLabelOf(button.command)));
    action->setEnabled(IsCommandEnabled(button.command));
    // A screen reader names an image-only button by its tooltip.
    toolbar_->widgetForAction(action)->setAccessibleName(action->toolTip());
    const std::uint16_t command = button.command;
    connect(action, &QAction::triggered, this, [this, command] {
      DispatchCommand(this, command);
      surface_->update();
    });
  }
  for (QWidget* child : toolbar_->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
  Settings.toolbar = toolbar_;
}

void MainWindowQt::buildAccelerators() {
  // Window shortcuts: they work while the main window is active, not under
  // one of its modal dialogs.
  for (const Accelerator& accelerator : MainAccelerators()) {
    auto* shortcut = new QShortcut(platform::KeySequenceOf(accelerator.virtualKey, accelerator.modifiers), this);
    shortcut->setContext(Qt::WindowShortcut);
    const std::uint16_t command = accelerator.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] {
      // As with a menu item, a command that is not usable is not sent.
      if (!IsCommandEnabled(command)) return;
      DispatchCommand(this, command);
      surface_->update();
    });
  }
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] { ShowHelp(this); });
}

bool MainWindowQt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
    QCoreApplication::sendEvent(surface_, event);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindowQt::scrollBarAction(int action) {
  if (inScrollRequest_) return;
  inScrollRequest_ = true;
  int code = SB_ENDSCROLL;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    default: break;
  }
  HandleVerticalScroll(this, code, static_cast<std::int16_t>(scrollBar_->sliderPosition()));
  // The bar shows where the view is, not where the action would have put it.
  if (Settings.mainView && !scrollBar_->isSliderDown()) scrollBar_->setSliderPosition(Settings.mainView->topLine);
  inScrollRequest_ = false;
  surface_->update();
}

void MainWindowQt::scrollBarReleased() {
  inScrollRequest_ = true;
  HandleVerticalScroll(this, SB_THUMBPOSITION, static_cast<std::int16_t>(scrollBar_->sliderPosition()));
  HandleVerticalScroll(this, SB_ENDSCROLL, 0);
  if (Settings.mainView) scrollBar_->setSliderPosition(Settings.mainView->topLine);
  inScrollRequest_ = false;
  surface_->update();
}

void MainWindowQt::placeFrame(const QRect& frame) {
  winId();  // the frame's size is known once the window exists on the screen's side
  frameMargins_ = FrameMargins(this);
  pendingFrame_ = frame;
  move(frame.topLeft());
  resize(std::max(1, frame.width() - frameMargins_.left() - frameMargins_.right()),
         std::max(1, frame.height() - frameMargins_.top() - frameMargins_.bottom()));
}

void MainWindowQt::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window manager may tell the frame's size only once the window is
  // shown: the stored outer size is then kept by correcting the inner one.
  QTimer::singleShot(0, this, [this] {
    if (!pendingFrame_ || isMaximized() || isMinimized()) return;
    const QMargins margins = FrameMargins(this);
    if (margins != frameMargins_) {
      resize(std::max(1, pendingFrame_->width() - margins.left() - margins.right()),
             std::max(1, pendingFrame_->height() - margins.top() - margins.bottom()));
    }
    pendingFrame_.reset();
  });
}

void MainWindowQt::destroyMainWindow() {
  if (destroyed_) return;
  destroyed_ = true;
  HandleMainWindowDestroy(this);
}

void MainWindowQt::closeEvent(QCloseEvent* event) {
  destroyMainWindow();
  event->accept();
}

void MainWindowQt::answerForwardRequest() {
  const QWidget* active = QApplication::activeWindow();
  bool rootIsMain = false;
  for (const QWidget* w = active; w; w = w->parentWidget()) {
    if (w == this) rootIsMain = true;
  }
  switch (DecideForwardAction(active == this, rootIsMain)) {
    case ForwardAction::OpenChooser:
      DispatchCommand(this, CmdChooseArticle);
      surface_->update();
      break;
    case ForwardAction::Nothing:
      break;
    case ForwardAction::BringForward:
      if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
      raise();
      activateWindow();
      break;
  }
}

// ---- the window-manager operations over the main window ----

namespace {

QWidget* AsWidget(platform::WindowHandle handle) { return static_cast<QWidget*>(handle); }

platform::Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }


QAction* MenuActionOf(platform::MenuHandle menu, std::uint16_t command) {
  MainWindowQt* window = TheMainWindow();
  return window && menu == window->menuBar() ? window->menuAction(command) : nullptr;
}

void ShowMainWindow(QWidget* window, int showCmd) {
  switch (showCmd) {
    case platform::SW_SHOWMINIMIZED:
    case 6:  // SW_MINIMIZE
    case 7:  // SW_SHOWMINNOACTIVE
      window->showMinimized();
      break;
    case platform::SW_SHOWMAXIMIZED:
      window->showMaximized();
      break;
    default:
      // Any other command, even "hide", shows the window as it is: a
      // hidden reader could not be reached again.
      window->showNormal();
      break;
  }
}

platform::WindowPlacement PlacementOf(QWidget* window) {
  platform::WindowPlacement placement{platform::SW_SHOWNORMAL, {}};
  if (window->isMinimized()) {
    placement.showCmd = platform::SW_SHOWMINIMIZED;
  } else if (window->isMaximized()) {
    placement.showCmd = platform::SW_SHOWMAXIMIZED;
  }
  const QRect normal = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
  QRect frame = normal.marginsAdded(FrameMargins(window));
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen) frame.translate(-screen->availableGeometry().topLeft());
  placement.normalPosition = ToRect(frame);
  return placement;
}

}  // namespace

void InstallMainWindowOps() {
  platform::WindowOps ops;
  ops.getClientRect = [](platform::WindowHandle handle) {
    MainWindowQt* window = TheMainWindow();
    const QWidget* w = window && handle == window ? static_cast<QWidget*>(window->surface()) : AsWidget(handle);
    return w ? platform::Rect{0, 0, w->width(), w->height()} : platform::Rect{};
  };
  ops.getRect = [](platform::WindowHandle handle) {
    const QWidget* w = AsWidget(handle);
    if (!w) return platform::Rect{};
    if (w->isWindow()) return ToRect(w->frameGeometry());
    return ToRect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
  };
  ops.moveWindow = [](platform::WindowHandle handle, int x, int y, int width, int height, bool) {
    QWidget* w = AsWidget(handle);
    if (!w) return;
    if (MainWindowQt* window = TheMainWindow(); window && w == window) {
      window->placeFrame(QRect(x, y, width, height));
    } else if (w->isWindow()) {
      w->move(x, y);
      w->resize(width, height);
    } else if (w == Settings.toolbar && w->parentWidget()) {
      // Like a toolbar control, it spans its parent's whole width.
      w->setGeometry(0, y, w->parentWidget()->width(), height);
    } else {
      w->setGeometry(x, y, width, height);
    }
  };
  ops.showWindow = [](platform::WindowHandle handle, int showCmd) {
    if (QWidget* w = AsWidget(handle)) ShowMainWindow(w, showCmd);
  };
  ops.getWindowPlacement = [](platform::WindowHandle handle) {
    QWidget* w = AsWidget(handle);
    return w ? PlacementOf(w) : platform::WindowPlacement{platform::SW_SHOWNORMAL, {}};
  };
  // Window managers here keep a maximised window's frame inside the work area.
  ops.getSystemMetrics = [](int) { return 0; };
  ops.setScrollRange = [](platform::WindowHandle handle, int maximum, int position) {
    MainWindowQt* window = TheMainWindow();
    if (!window || handle != window || !window->scrollBar()) return;
    QScrollBar* bar = window->scrollBar();
    const QSignalBlocker block(bar);
    bar->setRange(0, maximum);
    bar->setValue(position);
  };
  ops.getMenu = [](platform::WindowHandle handle) -> platform::MenuHandle {
    MainWindowQt* window = TheMainWindow();
    return window && handle == window ? window->menuBar() : nullptr;
  };
  ops.isMenuItemChecked = [](platform::MenuHandle menu, std::uint16_t command) {
    QAction* action = MenuActionOf(menu, command);
    return action && action->isChecked();
  };
  ops.checkMenuItem = [](platform::MenuHandle menu, std::uint16_t command, bool checked) {
    if (QAction* action = MenuActionOf(menu, command)) action->setChecked(checked);
  };
  ops.getDC = [](platform::WindowHandle handle) -> platform::DeviceContext* {
    MainWindowQt* window = TheMainWindow();
    return window && handle == window ? window->surface()->deviceContext() : nullptr;
  };
  ops.releaseDC = [](platform::WindowHandle handle, platform::DeviceContext*) {
    MainWindowQt* window = TheMainWindow();
    if (window && handle == window) window->surface()->update();
  };
  ops.destroyWindow = [](platform::WindowHandle handle) {
    if (QWidget* w = AsWidget(handle)) w->close();
  };
  ops.postQuitMessage = [](int exitCode) {
    // Also right when the event loop has not started yet: it ends at once then.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); },
                              Qt::QueuedConnection);
  };
  ops.getScreens = [] {
    std::vector<platform::ScreenInfo> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
      screens.push_back({ToRect(screen->geometry()), ToRect(screen->availableGeometry()),
                         screen == QGuiApplication::primaryScreen()});
    }
    return screens;
  };
  platform::SetWindowOps(std::move(ops));
}
