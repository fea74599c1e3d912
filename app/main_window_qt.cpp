#include "app/main_window_qt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPalette>
#include <QPointer>
#include <QShortcut>
#include <QToolBar>

#include "app/instance_forward.h"
#include "app/menu_table.h"
#include "app/reader_accessible_qt.h"
#include "app/shutdown.h"
#include "dialogs/zoom.h"
#include "output/clipboard_export.h"
#include "platform/system/clipboard.h"
#include "platform/ui/desktop_scheme_qt.h"
#include "platform/ui/drawing_surface_qt.h"
#include "shell/flags.h"
#include "resources/product_names.h"
#include "shell/settings_record.h"
#include "platform/system/single_instance.h"
#include "platform/base/startup_report.h"
#include "platform/ui/virtual_keys_qt.h"
#include "platform/ui/window_ops.h"
#include "platform/ui/window_activation_qt.h"
#include "platform/ui/window_ops_qt.h"
#include "resources/images.h"
#include "resources/images_qt.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/page_scheme.h"
#include "view/reading_view.h"
#include "shell/main_view.h"
#include "shell/menu_checks.h"
#include "shell/view_input.h"
#include "shell/view_selection.h"

namespace {

// How often a drag held above or below the page scrolls it a line.
constexpr int DragScrollMs = 50;
// How long a page drawn ahead is kept for a next page turn.
constexpr int PageAheadKeptMs = 3000;

QString FromUtf16(const char16_t* s) { return QString::fromUtf16(s); }

// A menu label as tooltip text: without the mnemonic marks.
QString PlainLabel(const char16_t* label) {
  QString text = FromUtf16(label);
  return text.remove(QLatin1Char('&'));
}

platform::ScrollBarSide ScrollBarSideOf(std::uint32_t flags) {
  if (ScrollBarOnLeft(flags)) return platform::ScrollBarSide::Left;
  if (HasScrollBar(flags)) return platform::ScrollBarSide::Right;
  return platform::ScrollBarSide::None;
}

}  // namespace

MainWindowQt::MainWindowQt() {
  Settings.mainWindow = this;
  setWindowTitle(QString::fromUtf16(ProductName16.data(), ProductName16.size()));
  setWindowIcon(resources::ImageIcon(IconMainId));
  resize(640, 480);  // the toolkit's default size, until the placement says otherwise

  buildSurface();
  buildMenu();
  buildToolbar();
  buildAccelerators();

  // Lay the widgets out now, so that the client area has its size when the
  // view is created over it.
  surface_->setGeometry(0, 0, width(), height() - menuBar()->sizeHint().height());
  surface_->layout()->activate();
  surface_->EnsureBackingImage();
  toolbar_->setGeometry(0, 0, surface_->Client()->width(), toolbar_->sizeHint().height());

  // The palette's darkness until the portal answers, which comes later
  // through the event loop.
  desktopScheme_ = std::make_unique<platform::DesktopScheme>([this] { takeDesktopScheme(); });
  Settings.desktopDark = desktopScheme_->PrefersDark();
  takeSelectionColours();
  CreateMainView(this);
  ChoosePageScheme(this, Settings.pageScheme);
  takeToolbarColours();
  UpdateReverseCheck(this, CheckMode::Set);
  UpdateComfortableWidthCheck(this, CheckMode::Set);
  UpdateBookmarkCheck(this, CheckMode::Set);
  surface_->setFocus();
}

MainWindowQt::~MainWindowQt() {
  if (Settings.mainWindow == this) {
    Settings.mainWindow = nullptr;
    Settings.toolbar = nullptr;
  }
}

QScrollBar* MainWindowQt::scrollBar() const { return surface_->ScrollBar(); }

QAction* MainWindowQt::menuAction(std::uint16_t command) const {
  return platform::FindMenuItem(menuBar(), command);
}

void MainWindowQt::buildSurface() {
  surface_ = new platform::DrawingSurface(this, {ScrollBarSideOf(Settings.flags)});
  setCentralWidget(surface_);
  platform::SetClientSurface(this, surface_);
  platform::SurfaceHandlers on;
  on.size = [this](int width, int height) {
    ResizeMainView(this, width, height);
    // The whole area is painted again, as after any change of size.
    PaintMain(surface_->GetDC(), PaintBackground::Keep);
    pageShown_ = true;
  };
  on.paint = [this] {
    PaintMain(surface_->GetDC(), PaintBackground::Clear);
    pageShown_ = true;
  };
  on.keyDown = [this](int virtualKey) { return HandleKeyDown(this, virtualKey) == 0; };
  on.verticalScroll = [this](int code, std::int16_t thumb) { HandleVerticalScroll(this, code, thumb); };
  on.mouseWheel = [this](const platform::WheelTurn& turn) { HandleMouseWheel(this, turn); };
  on.zoom = [this](int steps) { ZoomBy(this, steps); };
  // Paging by a click waits for its release: a drag or the press that
  // brings the window to the front turns no page.
  on.leftClick = [this](std::uint16_t x, std::uint16_t y) { HandleLeftButtonDown(this, x, y); };
  // Selecting: a double or triple click, Shift with a press, a drag (which
  // scrolls while the pointer is above or below the page).
  on.leftPress = [this](std::uint16_t x, std::uint16_t y, int clicks, bool shift) {
    if (SelectionPress(this, x, y, clicks, shift)) publishSelection();
  };
  on.leftDrag = [this](int x, int y) {
    if (!SelectionDrag(this, x, y)) {
      dragScroll_.stop();
    } else if (!dragScroll_.isActive()) {
      dragScroll_.start();
    }
  };
  on.leftDragEnd = [this](int x, int y) {
    dragScroll_.stop();
    if (SelectionDragEnd(this, x, y)) publishSelection();
  };
  on.shown = [this] {
    if (Settings.mainView && platform::FirstPaintReportWanted()) platform::ReportFirstPaint();
    platform::AnswerLaterStarts();
    NotifyReaderTextShown(surface_->Client());
    // A page turn on screen: the next page is drawn ahead once the loop is idle.
    if (PageAheadWanted()) pageAhead_.start();
  };
  surface_->SetHandlers(std::move(on));
  // Assistive technology scrolls as a key does, and what it drew is shown.
  InstallReaderAccessibility(surface_->Client(), [this](int topLine) {
    ScrollMainTo(this, topLine);
    surface_->ShowDrawn();
  });
}

void MainWindowQt::buildMenu() {
  for (const DropDownMenu& menu : MainMenu()) {
    QMenu* dropDown = menuBar()->addMenu(FromUtf16(menu.title));
    connect(dropDown, &QMenu::aboutToHide, this, &MainWindowQt::giveKeysBackAfterMenu, Qt::QueuedConnection);
    for (const MenuItem& item : menu.items) {
      if (!item.label) {
        dropDown->addSeparator();
        continue;
      }
      // The shortcut text after a tab is only shown; the accelerators are bound apart.
      QString text = FromUtf16(item.label);
      if (!item.shortcut.empty()) text += QLatin1Char('\t') + QString::fromStdU16String(item.shortcut);
      QAction* action = dropDown->addAction(text);
      action->setCheckable(item.checkMark);
      const std::uint16_t command = item.command;
      connect(action, &QAction::triggered, this, [this, action, command](bool checked) {
        // A check mark changes only through the command itself.
        if (action->isCheckable()) action->setChecked(!checked);
        runCommand(command);
      });
      platform::SetMenuItemCommand(action, command);
    }
  }
}

// Esc closes a drop-down menu but would leave the menu bar holding the
// keyboard, with nothing on screen to show it and the page keys dead: the
// keyboard goes back to the reading view instead. Moving to the next menu
// keeps a menu open, and then nothing changes.
void MainWindowQt::giveKeysBackAfterMenu() {
  if (focusWidget() == menuBar() && !QApplication::activePopupWidget()) surface_->setFocus();
}

void MainWindowQt::runCommand(std::uint16_t command) {
  // The run may end while the command's dialog is up (a SIGTERM, a logout):
  // the window is gone when the command returns.
  const QPointer<MainWindowQt> self(this);
  DispatchCommand(this, command);
  if (!self) return;
  takeToolbarColours();
  surface_->ShowDrawn();
}

void MainWindowQt::buildToolbar() {
  toolbar_ = new QToolBar(surface_->Client());
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setFocusPolicy(Qt::NoFocus);
  toolbar_->setIconSize(QSize(resources::ToolbarImageSize, resources::ToolbarImageSize));
  for (const ToolbarButton& button : MainToolbarButtons()) {
    QAction* action = toolbar_->addAction(
        resources::StripIcon(ToolbarBitmapId, button.image, resources::ToolbarImageSize),
        PlainLabel(MenuLabelOf(button.command)));
    // A screen reader names an image-only button by its tooltip.
    toolbar_->widgetForAction(action)->setAccessibleName(action->toolTip());
    const std::uint16_t command = button.command;
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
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
    connect(shortcut, &QShortcut::activated, this, [this, command] { runCommand(command); });
  }
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] { ShowHelp(this); });
  // Esc leaves full screen; otherwise it stays with whatever has the keys.
  leaveFullScreen_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  leaveFullScreen_->setContext(Qt::WindowShortcut);
  leaveFullScreen_->setEnabled(false);
  // In full screen Esc first clears a selection; the next one leaves.
  connect(leaveFullScreen_, &QShortcut::activated, this, [this] {
    if (ClearMainSelection(this)) {
      surface_->ShowDrawn();
      return;
    }
    runCommand(CmdFullScreen);
  });
  pageAhead_.setSingleShot(true);
  pageAhead_.setInterval(0);
  connect(&pageAhead_, &QTimer::timeout, this, [this] {
    if (DrawNextPageAhead(this)) dropAhead_.start();
  });
  dropAhead_.setSingleShot(true);
  dropAhead_.setInterval(PageAheadKeptMs);
  connect(&dropAhead_, &QTimer::timeout, this, [] { DropNextPageAhead(); });
  dragScroll_.setInterval(DragScrollMs);
  connect(&dragScroll_, &QTimer::timeout, this, [this] {
    if (!DragScrollTick(this)) dragScroll_.stop();
    surface_->ShowDrawn();
  });
}

void MainWindowQt::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) takeFullScreenState();
  // The desktop's colours changed while the reader runs: as the desktop
  // follows them.
  if (event->type() == QEvent::PaletteChange) {
    takeSelectionColours();
    takeDesktopScheme();
  }
}

void MainWindowQt::takeDesktopScheme() {
  if (!desktopScheme_) return;  // a change before the window is built
  TakeDesktopDarkness(this, desktopScheme_->PrefersDark());
  takeToolbarColours();
}

void MainWindowQt::takeSelectionColours() {
  const platform::SelectionColours colours = platform::DesktopSelectionColours();
  TakeDesktopSelectionColours(this, colours.text, colours.back);
}

void MainWindowQt::publishSelection() {
  const std::u16string text = SelectionText(Settings.mainView);
  if (!text.empty()) platform::WriteSelectionClipboard(text);
}

// Esc that no one else took clears the selection.
void MainWindowQt::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && ClearMainSelection(this)) {
    surface_->ShowDrawn();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindowQt::takeToolbarColours() {
  const platform::ColorRef colour = Settings.mainView ? Settings.mainView->colours.toolbar : PageColours{}.toolbar;
  if (colour == toolbarColour_) return;
  toolbarColour_ = colour;
  if (colour == PageColours{}.toolbar) {
    toolbar_->setAutoFillBackground(false);
    toolbar_->setPalette(QPalette());  // inherits again
    return;
  }
  QPalette palette = toolbar_->palette();
  palette.setColor(QPalette::Window, QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF)));
  palette.setColor(QPalette::Button, palette.color(QPalette::Window));
  toolbar_->setPalette(palette);
  toolbar_->setAutoFillBackground(true);
}

// The window manager may leave full screen by itself: the check mark, Esc
// and the bars follow the state the window is in.
void MainWindowQt::takeFullScreenState() {
  const bool on = isFullScreen();
  if (QAction* item = menuAction(CmdFullScreen)) item->setChecked(on);
  leaveFullScreen_->setEnabled(on);
  showBars(!on);
  // The moves come to whichever of the window's widgets is under the
  // pointer (the page and the menu bar track it), so they are watched for
  // the whole application while in full screen.
  if (on) {
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
  }
}

bool MainWindowQt::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
    pointerAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
  return QMainWindow::eventFilter(watched, event);
}

void MainWindowQt::showBars(bool shown) {
  if (barsShown_ == shown) return;
  barsShown_ = shown;
  // The page takes the toolbar's band while it is hidden; the change of
  // size the menu bar makes lays the view out again.
  Settings.toolbar = shown ? toolbar_ : nullptr;
  toolbar_->setVisible(shown);
  menuBar()->setVisible(shown);
}

void MainWindowQt::pointerAt(QPoint global) {
  const QPoint at = mapFromGlobal(global);
  if (!barsShown_) {
    if (at.y() <= 0 && at.x() >= 0 && at.x() < width()) showBars(true);
    return;
  }
  // An open menu keeps them; so does the pointer over them.
  if (QApplication::activePopupWidget()) return;
  const int barsBottom = toolbar_->mapTo(this, QPoint(0, toolbar_->height())).y();
  if (at.y() >= barsBottom || !rect().contains(at)) showBars(false);
}

void MainWindowQt::destroyMainWindow() {
  if (destroyed_) return;
  destroyed_ = true;
  // A run that ends answers no later start; what the channel holds is freed
  // for the save.
  platform::ReleaseSingleInstance();
  HandleMainWindowDestroy(this);
}

void MainWindowQt::closeEvent(QCloseEvent* event) {
  destroyMainWindow();
  event->accept();
}

void MainWindowQt::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RecordMainWindowExtent(this);
}

void MainWindowQt::answerForwardRequest(const std::string& activationToken) {
  const QWidget* active = QApplication::activeWindow();
  bool rootIsMain = false;
  for (const QWidget* w = active; w; w = w->parentWidget()) {
    if (w == this) rootIsMain = true;
  }
  QWidget* modal = QApplication::activeModalWidget();
  switch (DecideForwardAction(active == this, rootIsMain, modal != nullptr)) {
    case ForwardAction::OpenChooser:
      runCommand(CmdChooseArticle);
      break;
    case ForwardAction::Nothing:
      break;
    case ForwardAction::BringForward:
      if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
      platform::ActivateWindowWithToken(this, activationToken);
      break;
    case ForwardAction::BringDialogForward:
      if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
      platform::ActivateWindowWithToken(modal, activationToken);
      break;
  }
}
