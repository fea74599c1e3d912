// Selecting with the mouse in the reader's window: a drag, a double and a
// triple click, Shift with a click, a drag held past the bottom edge; a
// plain click still pages and clears the selection, Esc clears it (in full
// screen before it leaves), a lesson change drops it; Copy takes it.
#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QMouseEvent>

#include "output/clipboard_export.h"
#include "platform/system/clipboard.h"
#include "tests/app/reader_fixture.h"
#include "tests/support/pointer_qt.h"
#include "view/letter_geometry.h"
#include "view/paint_view.h"
#include "view/text_selection.h"
#include "shell/main_view.h"

namespace {

class SelectionWindowTest : public ReaderTest {
 protected:
  // Opens the window on lesson 3 a few lines down.
  void SetUp() override {
    ReaderTest::SetUp();
    WriteNumber("Lesson", 3);
    ASSERT_NE(Open(), nullptr);
    QCoreApplication::processEvents();
    view()->topLine = 4;
    PaintView(view(), PaintBackground::Clear);
    UpdateScrollBar(Settings.mainWindow);
    lines_ = LinesInView(view());
  }

  // The centre of a letter: the i'th text line in view (negative: from the
  // bottom), at a share of its letters from the left.
  QPoint At(int line, double across, std::uint16_t* offset = nullptr) {
    std::vector<const ShownLine*> text;
    for (const ShownLine& l : lines_)
      if (l.letters.size() > 4) text.push_back(&l);
    const ShownLine& l = *text[line >= 0 ? std::size_t(line) : text.size() - std::size_t(-line)];
    // The nearest letter that is no space.
    std::size_t i = std::size_t(across * double(l.letters.size() - 1) + 0.5);
    while (view()->text[l.letters[i].offset] == ' ') i = i > 0 ? i - 1 : i + 1;
    const LetterBox& box = l.letters[i];
    if (offset) *offset = box.offset;
    return {(box.box.left + box.box.right) / 2, (box.box.top + box.box.bottom) / 2};
  }

  // A press or release with an event time of its own, as the desktop gives
  // it (the test library spaces its own so that no double click happens).
  void Send(QEvent::Type type, QPoint at, ulong time, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, surface()->mapToGlobal(at), Qt::LeftButton, held, modifiers);
    event.setTimestamp(time);
    QApplication::sendEvent(surface(), &event);
  }
  void Clicks(QPoint at, int n) {
    ulong time = 1000000 + ulong(++series_) * 100000;
    for (int i = 0; i < n; ++i) {
      Send(i == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at, time += 50);
      Send(QEvent::MouseButtonRelease, at, time += 50);
    }
  }
  void Drag(QPoint from, const std::vector<QPoint>& way) {
    BringPointer(surface(), from);
    QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, from);
    for (QPoint p : way) QTest::mouseMove(surface(), p);
    QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, way.back());
  }
  bool Selected(std::uint16_t anchor, std::uint16_t active) const {
    const ViewSelection& s = view()->selection;
    return s.shown && s.anchor == anchor && s.active == active;
  }

  std::vector<ShownLine> lines_;
  int series_ = 0;
};

TEST_F(SelectionWindowTest, ADragSelectsAcrossLinesAndCopyTakesIt) {
  std::uint16_t a = 0, b = 0, c = 0;
  const QPoint from = At(1, 0.8, &a), over = At(2, 0.5, &b), to = At(4, 0.3, &c);
  Drag(from, {over, to});
  EXPECT_TRUE(Selected(a, c));
  EXPECT_EQ(view()->topLine, 4) << "a drag turns no page";
  // Back above the press: the selection runs from the press up to there.
  Drag(from, {to, At(0, 0.5, &b)});
  EXPECT_TRUE(Selected(a, b));
  QTest::keyClick(focus(), Qt::Key_C, Qt::ControlModifier);
  const std::optional<std::u16string> copied = platform::ReadClipboard();
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(*copied, SelectionText(view()));
  EXPECT_FALSE(copied->empty());
}

TEST_F(SelectionWindowTest, APlainClickClearsTheSelectionAndStillPages) {
  std::uint16_t a = 0, b = 0;
  Drag(At(1, 0.2, &a), {At(1, 0.9, &b)});
  ASSERT_TRUE(Selected(a, b));
  const int step = view()->linesPainted - 1;
  const QPoint lower(view()->x + view()->width / 2, view()->y + view()->height - 3);
  BringPointer(surface(), lower);
  QTest::mouseClick(surface(), Qt::LeftButton, Qt::NoModifier, lower);
  EXPECT_FALSE(view()->selection.shown);
  EXPECT_EQ(view()->topLine, 4 + step);
}

TEST_F(SelectionWindowTest, ADoubleClickSelectsAWordWhereThePageWas) {
  std::uint16_t at = 0;
  const QPoint p = At(-1, 0.5, &at);  // in the lower half: its first click pages
  BringPointer(surface(), p);
  Clicks(p, 2);
  EXPECT_EQ(view()->topLine, 4);
  const ViewSelection word = WordSelection(view()->text, at);
  EXPECT_TRUE(Selected(word.anchor, word.active));
  EXPECT_NE(word.anchor, word.active);
}

TEST_F(SelectionWindowTest, ATripleClickSelectsTheParagraph) {
  std::uint16_t at = 0;
  const QPoint p = At(1, 0.5, &at);  // in the upper half, a page back is none at the top
  BringPointer(surface(), p);
  Clicks(p, 3);
  const ViewSelection run = RunSelection(view()->text, at);
  EXPECT_TRUE(Selected(run.anchor, run.active));
  EXPECT_EQ(view()->topLine, 4);
}

TEST_F(SelectionWindowTest, ShiftWithAClickMovesTheActiveEnd) {
  std::uint16_t a = 0, b = 0, c = 0;
  Drag(At(1, 0.2, &a), {At(1, 0.6, &b)});
  ASSERT_TRUE(Selected(a, b));
  const QPoint p = At(-1, 0.5, &c);
  BringPointer(surface(), p);
  QTest::mouseClick(surface(), Qt::LeftButton, Qt::ShiftModifier, p);
  EXPECT_TRUE(Selected(a, c));
  EXPECT_EQ(view()->topLine, 4) << "a Shift click turns no page";
}

TEST_F(SelectionWindowTest, EscClearsTheSelectionAndInFullScreenLeavesOnlyAfterThat) {
  std::uint16_t a = 0, b = 0;
  Drag(At(1, 0.2, &a), {At(2, 0.6, &b)});
  ASSERT_TRUE(view()->selection.shown);
  QTest::keyClick(focus(), Qt::Key_Escape);
  EXPECT_FALSE(view()->selection.shown);
  QTest::keyClick(focus(), Qt::Key_F11);
  QCoreApplication::processEvents();
  ASSERT_TRUE(window()->isFullScreen());
  view()->selection = {a, b, true};
  QTest::keyClick(focus(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(view()->selection.shown);
  EXPECT_TRUE(window()->isFullScreen());
  QTest::keyClick(focus(), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window()->isFullScreen());
}

TEST_F(SelectionWindowTest, ADragHeldBelowThePageScrollsAndTheSelectionFollows) {
  std::uint16_t a = 0;
  const QPoint from = At(1, 0.5, &a);
  BringPointer(surface(), from);
  QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, from);
  const QPoint below(from.x(), view()->y + view()->height + 30);
  QTest::mouseMove(surface(), below);
  const std::uint16_t firstActive = view()->selection.active;
  QTRY_VERIFY_WITH_TIMEOUT(view()->topLine >= 8, 3000);
  QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, below);
  const std::uint16_t top = view()->topLine;
  QTest::qWait(200);
  EXPECT_EQ(view()->topLine, top) << "the release stops the scrolling";
  EXPECT_EQ(view()->selection.anchor, a);
  EXPECT_NE(view()->selection.active, firstActive);
  // The active end is on the last line in view now.
  const std::vector<ShownLine> now = LinesInView(view());
  bool onLast = false;
  for (const LetterBox& letter : now.back().letters) onLast |= letter.offset == view()->selection.active;
  EXPECT_TRUE(onLast || now.back().letters.empty());
}

// Day paints the selection in the desktop's colours for selected text.
TEST_F(SelectionWindowTest, DaySelectsInTheDesktopsHighlightColours) {
  const QColor back = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
  const auto ref = [](const QColor& c) { return platform::RGB(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())); };
  EXPECT_EQ(view()->colours.selectionBack, ref(back));
  EXPECT_EQ(view()->colours.selectionText,
            ref(QGuiApplication::palette().color(QPalette::Active, QPalette::HighlightedText)));
  std::uint16_t a = 0, b = 0;
  Drag(At(1, 0.2, &a), {At(1, 0.7, &b)});
  ASSERT_TRUE(Selected(a, b));
  QCoreApplication::processEvents();
  const std::optional<platform::Rect> box = LetterBoxAt(view(), a);
  ASSERT_TRUE(box.has_value());
  const QImage image = window()->surface()->BackingImage();
  const qreal ratio = image.devicePixelRatio();
  EXPECT_EQ(QColor(image.pixel(int(box->left * ratio), int(box->top * ratio))), back);
}

TEST_F(SelectionWindowTest, ALessonChangeDropsTheSelection) {
  std::uint16_t a = 0, b = 0;
  Drag(At(1, 0.2, &a), {At(2, 0.6, &b)});
  ASSERT_TRUE(view()->selection.shown);
  QTest::keyClick(focus(), Qt::Key_Right);
  EXPECT_FALSE(view()->selection.shown);
}

}  // namespace
