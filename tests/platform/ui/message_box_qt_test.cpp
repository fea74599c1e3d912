// What the on-screen message box answers for each way it can end: a button,
// Esc, or its close box.
#include "platform/ui/message_box_qt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "tests/support/qt_application.h"

namespace {

using EndBox = std::function<void(QMessageBox& box)>;

// Shows a box with the buttons and ends it, once it is up, as given.
int AnswerOf(unsigned flags, const EndBox& end) {
  TwoScreenTestApplication();
  QTimer poll;
  // ShowQtMessageBox does not return until the box has ended, so the box can only be reached from
  // inside its event loop. This timer ticks there every 5 ms and does nothing until a message box
  // is the active modal widget.
  poll.callOnTimeout([&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      // Stopped before the box is ended, so that no further tick can find the same box and end it
      // twice.
      poll.stop();
      end(*box);
    }
  });
  poll.start(5);
  platform::MessageBoxRequest request;
  request.text = u"Remove?";
  request.flags = flags;
  return platform::ShowQtMessageBox(request);
}

// The key goes to the widget with the focus, as a typed one would, and to the box itself when none
// has it.
void PressEsc(QMessageBox& box) { QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Escape); }
void CloseBox(QMessageBox& box) { box.close(); }
// QMessageBox::button gives null for a button the box does not have, so a row may only name one
// that its flags bring.
EndBox Click(QMessageBox::StandardButton which) {
  return [which](QMessageBox& box) { box.button(which)->click(); };
}

struct AnswerCase {
  const char* name;
  unsigned flags;
  EndBox end;
  int answer;
};

// Test output names the row, not its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, TellsHowItEnded) {
  EXPECT_EQ(AnswerOf(GetParam().flags, GetParam().end), GetParam().answer);
}

// With Yes, No and Cancel, Esc and the close box answer IDCLOSE, which keeps them apart from the
// Cancel button's IDCANCEL. With two buttons Esc answers as one of them: IDCANCEL for Retry and
// Cancel, IDNO for Yes and No.
INSTANTIATE_TEST_SUITE_P(
    Ends, MessageBoxAnswerTest,
    ::testing::Values(
        AnswerCase{"YesNoCancelCancelButton", platform::MB_YESNOCANCEL, Click(QMessageBox::Cancel), platform::IDCANCEL},
        AnswerCase{"YesNoCancelYes", platform::MB_YESNOCANCEL, Click(QMessageBox::Yes), platform::IDYES},
        AnswerCase{"YesNoCancelNo", platform::MB_YESNOCANCEL, Click(QMessageBox::No), platform::IDNO},
        AnswerCase{"YesNoCancelEsc", platform::MB_YESNOCANCEL, PressEsc, platform::IDCLOSE},
        AnswerCase{"YesNoCancelCloseBox", platform::MB_YESNOCANCEL, CloseBox, platform::IDCLOSE},
        AnswerCase{"RetryCancelEsc", platform::MB_RETRYCANCEL, PressEsc, platform::IDCANCEL},
        AnswerCase{"YesNoEsc", platform::MB_YESNO, PressEsc, platform::IDNO}),
    [](const auto& info) { return info.param.name; });

}  // namespace
