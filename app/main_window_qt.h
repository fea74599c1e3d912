#pragma once
// The reader's main window over Qt: a thin shell that turns Qt events into
// the shell's operations. Its client area is the toolbar over a backing
// image that the reading view paints through a device context; the widget
// only shows that image.
#include <QMainWindow>
#include <cstdint>
#include <map>
#include <memory>

class QScrollBar;
class QToolBar;
class QAction;

class ReaderSurface;

class MainWindowQt : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window with its styles from Flags (scroll bar right, left or
  // none), the menu, the toolbar and the accelerators, then runs the
  // creation work: the main view with the current lesson and the Reverse
  // check mark.
  MainWindowQt();
  ~MainWindowQt() override;

  ReaderSurface* surface() const { return surface_; }
  QToolBar* toolbar() const { return toolbar_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  QAction* menuAction(std::uint16_t command) const;

  // Moves and sizes the window by its outer rectangle (frame included).
  void placeFrame(const QRect& frame);

  // Runs the end of the window once (placement, shutdown) and closes it.
  void destroyMainWindow();

  // A later start asked this copy to come forward.
  void answerForwardRequest();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenu();
  void buildToolbar();
  void buildAccelerators();
  // Dispatches a command from the menu, the toolbar or an accelerator, then
  // shows what it drew.
  void runCommand(std::uint16_t command);
  void scrollBarAction(int action);
  void scrollBarReleased();

  ReaderSurface* surface_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  std::multimap<std::uint16_t, QAction*> menuActions_;
  bool destroyed_ = false;
  bool inScrollRequest_ = false;
};

// Installs the window-manager operations over the one main window.
void InstallMainWindowOps();
