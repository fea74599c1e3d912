#include "app/init_instance_qt.h"

#include "resources/product_names.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <utility>

#include "index/outline_bitmaps.h"
#include "shell/main_view.h"
#include "app/command_table.h"
#include "app/dialog_boxes_qt.h"
#include "app/main_window_qt.h"
#include "shell/navigation.h"
#include "app/platform_check.h"
#include "shell/settings_record.h"
#include "shell/alloc_or_abort.h"
#include "dialogs/dialog_boxes.h"
#include "shell/settings_load_save.h"
#include "shell/settings_store.h"
#include "app/shutdown.h"
#include "shell/window_placement.h"
#include "book/book_resources.h"
#include "platform/ui/modal_loops_qt.h"
#include "platform/base/resource_table.h"
#include "platform/system/single_instance.h"
#include "platform/system/termination_signals_qt.h"
#include "platform/ui/window_ops.h"
#include "platform/platform_qt.h"
#include "view/reading_view.h"

namespace {

void AnswerForwardRequest(const std::string& activationToken) {
  if (auto* window = static_cast<MainWindowQt*>(Settings.mainWindow)) window->answerForwardRequest(activationToken);
}

// Set once the start has made its window; until then a request to end is
// kept for that moment.
bool WindowMade = false;
bool EndAskedDuringStart = false;
// Set when a running copy did not answer: the start then fails.
bool StartRefused = false;
constexpr char ProgramName[] = "quenmoor";

// Closing, Exit, a logout and SIGTERM all end through the window's destruction.
void EndRun() {
  NoteEndFromOutside();
  if (!WindowMade || ShutdownHasRun()) {
    // A message of the start is up (the window is still being made, or none
    // will be), or the question after a failed exit save: close it; the
    // start or the shutdown then goes on to the end.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
    }
  }
  if (!WindowMade) {
    EndAskedDuringStart = true;
    return;
  }
  // The window goes once every dialog over it has ended through its own runner.
  platform::EndModalLoopsThen([] {
    if (auto* window = static_cast<MainWindowQt*>(Settings.mainWindow)) {
      window->destroyMainWindow();
      window->close();
    }
  });
}

// Runs an action once, from the event loop, as soon as a window is on the
// screen: then the window manager has placed it, and a dialog centred over it
// opens over it. A window that does not show (started minimised) gets the
// action after a while all the same.
class OnScreenWaiter : public QObject {
 public:
  OnScreenWaiter(QWidget* window, std::function<void()> action) : QObject(window), action_(std::move(action)) {
    window->winId();
    window->windowHandle()->installEventFilter(this);
    QTimer::singleShot(NeverShownMs, this, [this] { Run(); });
    if (window->windowHandle()->isExposed()) QTimer::singleShot(0, this, [this] { Run(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      QTimer::singleShot(0, this, [this] { Run(); });  // not inside the window's own event
    }
    return false;
  }

 private:
  static constexpr int NeverShownMs = 2000;

  void Run() {
    if (!action_) return;
    const std::function<void()> action = std::exchange(action_, nullptr);
    action();
  }

  std::function<void()> action_;
};

void WhenOnScreen(QWidget* window, std::function<void()> action) { new OnScreenWaiter(window, std::move(action)); }

}  // namespace

QWidget* OpenMainWindow(int showCmd) {
  InstallCommandHandlers();
  LoadSettings();
  if (ShutdownHasRun()) return nullptr;  // memory ran out while loading
  LoadOutlineBitmaps();
  SetCurrentLesson(0);
  auto* window = new MainWindowQt();
  window->setAttribute(Qt::WA_DeleteOnClose);
  RestoreWindowPlacement(window, showCmd);
  // The first page once: showing the window has painted it if its size
  // changed, and so has a stored line pulled back to the last page.
  if (!SettleStartPosition(window) && !window->pageShown()) PaintMain(nullptr, PaintBackground::Keep);
  if (Settings.fontChoice.face[0] == 0) {
    // First run: ask for a font once the window is on the screen (so that the
    // dialog opens over it), from inside the message loop, so that a logout
    // or SIGTERM meanwhile ends the run cleanly.
    WhenOnScreen(window, [window] {
      if (ShutdownHasRun()) return;
      ChooseFirstFont(window);
      // The scroll bar spans the lesson's lines at the chosen size. Not when
      // the run is being ended under the dialog: the window goes at once,
      // and repainting the bar might want what an ending run may lack (at
      // the descriptor limit, the toolkit's painting threads).
      if (!platform::EndingModalLoops()) UpdateScrollBar(window);
    });
  }
  return window;
}

QWidget* InitInstance(int showCmd) {
  switch (platform::ClaimSingleInstance(CommandName, AnswerForwardRequest)) {
    case platform::InstanceClaim::Running:
      break;
    case platform::InstanceClaim::Forwarded:
      return nullptr;
    case platform::InstanceClaim::Unanswered:
      // Starting a second copy beside one that runs would split the settings.
      std::fprintf(stderr, "%s: a copy of the reader is running but did not answer within a second; not starting\n",
                   ProgramName);
      StartRefused = true;
      return nullptr;
  }
  return OpenMainWindow(showCmd);
}

int RunReader(int argc, char** argv) {
  ResetSettingsRecord();
  ArmShutdown();
  // The program reads no command line, and neither may the toolkit (its own
  // switches would mirror the window, change the platform or the style):
  // it gets the program's name alone.
  static char fallbackName[] = "quenmoor";
  static char* toolkitArgv[2];
  static int toolkitArgc;
  toolkitArgv[0] = argc > 0 && argv[0] ? argv[0] : fallbackName;
  toolkitArgc = 1;
  QApplication app(toolkitArgc, toolkitArgv);
  app.setQuitOnLastWindowClosed(false);  // the shutdown ends the loop
  // Ties the windows to the installed desktop entry (and its icon) on Wayland.
  app.setDesktopFileName(QString::fromLatin1(DesktopAppId));
  // The windows are laid out left to right whatever the locale's direction;
  // the text's own direction is the view's business.
  app.setLayoutDirection(Qt::LeftToRight);
  platform::InstallQtPlatform();
  InstallQtDialogBoxes();
  platform::SetResourceTable(BookResources());
  SetShutdownRoutine(Shutdown);
  // From here on a SIGTERM or a logout ends the run cleanly, also while a
  // message of the start is up.
  WindowMade = false;
  EndAskedDuringStart = false;
  platform::WatchTerminationSignals(EndRun);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) { EndRun(); });
  if (!CheckPlatform()) return -1;
  Settings.surroundingGutter = ReadSurroundingGutter();
  StartRefused = false;
  if (!InitInstance(platform::SW_SHOWNORMAL)) return StartRefused ? 1 : 0;

  WindowMade = true;
  if (EndAskedDuringStart) EndRun();
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, EndRun);
  const int code = app.exec();
  platform::ReleaseSingleInstance();
  return code;
}
