#pragma once
// The reader's main window over Qt: a thin shell that turns Qt events into
// the shell's operations. Its client area is a drawing surface with the
// toolbar at its top, which the reading view paints through the surface's
// device context.
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>

class QScrollBar;
class QToolBar;
class QAction;
class QShortcut;

namespace platform {
class DrawingSurface;
class DesktopScheme;
}

class MainWindowQt : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window with its styles from Flags (scroll bar right, left or
  // none), the menu, the toolbar and the accelerators, then runs the
  // creation work: the main view with the current lesson and the Reverse
  // check mark.
  MainWindowQt();
  ~MainWindowQt() override;

  platform::DrawingSurface* surface() const { return surface_; }
  QToolBar* toolbar() const { return toolbar_; }
  QScrollBar* scrollBar() const;
  QAction* menuAction(std::uint16_t command) const;

  // Runs the end of the window once (placement, shutdown) and closes it.
  void destroyMainWindow();

  // A later start asked this copy to come forward, with the activation token
  // the desktop gave it (empty without one).
  void answerForwardRequest(const std::string& activationToken = {});

  // Whether the page has been painted since the window was made (showing
  // it paints it when that changes its size).
  bool pageShown() const { return pageShown_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The frame is told (or changes) with the window's move on the screen.
  void moveEvent(QMoveEvent* event) override;
  // Full screen on or off, whoever asked for it.
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // In full screen: the pointer's moves over the window, for the bars.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildSurface();
  void buildMenu();
  void buildToolbar();
  void buildAccelerators();
  // Dispatches a command from the menu, the toolbar or an accelerator, then
  // shows what it drew.
  void runCommand(std::uint16_t command);
  void giveKeysBackAfterMenu();
  void takeFullScreenState();
  // The desktop's preference as it stands now, followed by as the desktop.
  void takeDesktopScheme();
  // The toolbar strip behind its buttons in the page colours' toolbar
  // colour; with Day's it keeps the desktop's palette.
  void takeToolbarColours();
  // Day's selection in the desktop's colours for selected text.
  void takeSelectionColours();
  // The main view's selection offered as the desktop's latest selection.
  void publishSelection();
  // The menu bar and the toolbar, hidden in full screen while the pointer is
  // not at the top edge or over them.
  void showBars(bool shown);
  void pointerAt(QPoint global);

  platform::DrawingSurface* surface_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QShortcut* leaveFullScreen_ = nullptr;  // Esc, only in full screen
  QTimer dragScroll_;  // while a drag holds the pointer above or below the page
  QTimer pageAhead_;   // once idle after a page turn is shown: the next page drawn ahead
  QTimer dropAhead_;   // a while after the last page drawn ahead: it is freed
  std::unique_ptr<platform::DesktopScheme> desktopScheme_;
  bool barsShown_ = true;
  std::uint32_t toolbarColour_ = 0xF0F0F0;  // the strip as last set; Day's: the desktop's own
  bool destroyed_ = false;
  bool pageShown_ = false;
};
