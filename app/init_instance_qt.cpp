#include "app/init_instance_qt.h"

#include "platform/product_names.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include "shell/main_view.h"
#include "app/command_table.h"
#include "app/dialog_boxes_qt.h"
#include "app/main_window_qt.h"
#include "shell/navigation.h"
#include "app/platform_check.h"
#include "platform/settings_record.h"
#include "shell/alloc_or_abort.h"
#include "shell/dialog_boxes.h"
#include "shell/settings_load_save.h"
#include "shell/settings_store.h"
#include "app/shutdown.h"
#include "shell/window_placement.h"
#include "book/book_resources.h"
#include "platform/key_state_qt.h"
#include "platform/message_box_qt.h"
#include "platform/resource_table.h"
#include "platform/single_instance.h"
#include "platform/termination_signals_qt.h"
#include "platform/window_ops.h"
#include "platform/window_ops_qt.h"
#include "view/reading_view.h"

namespace {

void AnswerForwardRequest() {
  if (auto* window = static_cast<MainWindowQt*>(Settings.mainWindow)) window->answerForwardRequest();
}

// Closing, Exit, a logout and SIGTERM all end through the window's destruction.
void EndRun() {
  if (auto* window = static_cast<MainWindowQt*>(Settings.mainWindow)) {
    window->destroyMainWindow();
    window->close();
  }
}

}  // namespace

QWidget* OpenMainWindow(int showCmd) {
  InstallCommandHandlers();
  LoadSettings();
  if (ShutdownHasRun()) return nullptr;  // memory ran out while loading
  SetCurrentLesson(0);
  auto* window = new MainWindowQt();
  window->setAttribute(Qt::WA_DeleteOnClose);
  RestoreWindowPlacement(window, showCmd);
  PaintMain(nullptr, PaintBackground::Keep);
  if (Settings.fontChoice.face[0] == 0) {
    // First run: ask for a font as soon as the window is up, from inside the
    // message loop, so that a logout or SIGTERM meanwhile ends the run cleanly.
    QTimer::singleShot(0, window, [window] { ChooseFirstFont(window); });
  }
  return window;
}

QWidget* InitInstance(int showCmd) {
  if (platform::ClaimSingleInstance(AnswerForwardRequest) == platform::InstanceClaim::Forwarded) return nullptr;
  return OpenMainWindow(showCmd);
}

int RunReader(int argc, char** argv) {
  ResetSettingsRecord();
  ArmShutdown();
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);  // the shutdown ends the loop
  // Ties the windows to the installed desktop entry (and its icon) on Wayland.
  app.setDesktopFileName(QString::fromLatin1(DesktopAppId));
  // The windows are laid out left to right whatever the locale's direction;
  // the text's own direction is the view's business.
  app.setLayoutDirection(Qt::LeftToRight);
  platform::InstallQtMessageBox();
  platform::InstallKeyStateTracker();  // Scroll Lock from the keyboard's indicator on, wherever the focus is
  InstallQtDialogBoxes();
  platform::SetResourceTable(BookResources());
  platform::InstallQtWindowOps();
  SetShutdownRoutine(Shutdown);
  if (!CheckPlatform()) return -1;
  Settings.surroundingGutter = ReadNumber(GutterKey, "SurroundingGutter", 10);
  if (!InitInstance(platform::SW_SHOWNORMAL)) return 0;

  platform::WatchTerminationSignals(EndRun);
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [](QSessionManager&) { EndRun(); });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, EndRun);
  const int code = app.exec();
  platform::ReleaseSingleInstance();
  return code;
}
