// The end of a run's event loop: a quit ends the loop that runs, also one
// not started yet, and a quit that finds no loop leaves later ones working.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include "platform/ui/window_ops.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_windows.h"
#include "tests/support/scoped_hook.h"

namespace {

class QuitMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TwoScreenTestApplication();
  }

  // Runs a dialog's loop until it is accepted from inside (1), or gives what
  // ended it otherwise.
  static int RunDialog() {
    QDialog dialog;
    QTimer::singleShot(20, &dialog, [&dialog] { dialog.accept(); });
    return dialog.exec();
  }

 private:
  ScopedHook<platform::ui::Services> windows_{QtWindowsOverServicesInForce()};
};

TEST_F(QuitMessageTest, EndsTheMainLoopAlsoWhenPostedBeforeItStarts) {
  platform::PostQuitMessage(3);
  QTimer failsafe;
  failsafe.callOnTimeout([] { QCoreApplication::exit(-100); });
  failsafe.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 3);
}

TEST_F(QuitMessageTest, EndsADialogAndTheMainLoopItRunsIn) {
  int dialogCode = -1;
  QTimer::singleShot(0, [&dialogCode] {
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [] { platform::PostQuitMessage(4); });
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(7); });
    dialogCode = dialog.exec();
  });
  EXPECT_EQ(QCoreApplication::exec(), 4);
  EXPECT_EQ(dialogCode, 0) << "ended by the quit, not by its own timer";
  EXPECT_EQ(RunDialog(), 1) << "a later run's dialog works";
}

TEST_F(QuitMessageTest, OneThatFindsNoLoopLeavesLaterDialogsWorking) {
  platform::PostQuitMessage(0);
  QCoreApplication::processEvents();  // a test's teardown, with no loop running
  EXPECT_EQ(RunDialog(), 1);
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&loop] { loop.exit(5); });
  EXPECT_EQ(loop.exec(), 5);
}

}  // namespace
