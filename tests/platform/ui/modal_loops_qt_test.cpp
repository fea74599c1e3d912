// Ending the modal loops at the end of a run: a runner whose dialog was
// ended so finds the request still waiting when its loop returns (and can
// leave what only a run that goes on needs); one whose dialog ended by its
// own answer finds none, and neither does the work done at the end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include "platform/ui/modal_loops_qt.h"
#include "tests/support/qt_application.h"

namespace {

TEST(ModalLoopsTest, ARunnerEndedByTheRequestFindsItWaiting) {
  TwoScreenTestApplication();
  bool afterOwnAnswer = true, afterTheEnd = false, inTheEndsWork = true;
  int code = -1;
  QTimer::singleShot(0, [&] {
    {
      QDialog answered;
      QTimer::singleShot(0, &answered, [&answered] { answered.accept(); });
      answered.exec();
      afterOwnAnswer = platform::EndingModalLoops();
    }
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
      platform::EndModalLoopsThen([&] {
        inTheEndsWork = platform::EndingModalLoops();
        QCoreApplication::exit(0);
      });
    });
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(7); });
    code = dialog.exec();
    afterTheEnd = platform::EndingModalLoops();
  });
  QTimer failsafe;
  failsafe.callOnTimeout([] { QCoreApplication::exit(-100); });
  failsafe.start(10000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(code, QDialog::Rejected) << "ended by the request, as a Cancel";
  EXPECT_FALSE(afterOwnAnswer);
  EXPECT_TRUE(afterTheEnd);
  EXPECT_FALSE(inTheEndsWork);
  EXPECT_FALSE(platform::EndingModalLoops());
}

}  // namespace
