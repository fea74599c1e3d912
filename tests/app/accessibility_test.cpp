// What a screen reader finds in the reader's window: the reading view as a
// text object named by the lesson's heading whose text is the lines shown,
// in reading order, and which tells when they change; toolbar buttons named
// by their tooltips. The lesson's source text in book/ is the oracle: it is
// written in reading order.
#include <QAccessible>
#include <QFile>
#include <QRegularExpression>
#include <QToolBar>

#include "app/reader_accessible_qt.h"
#include "shell/flags.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "tests/app/reader_fixture.h"

namespace {

// The runs of book/lessonN.txt, each its lines trimmed and joined with one space.
QStringList SourceRuns(int lesson) {
  QFile file(QStringLiteral(QM_BOOK_DIR "/lesson%1.txt").arg(lesson));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList runs;
  for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('#')) || line.isEmpty()) continue;
    if (line.startsWith(QLatin1String("@run"))) {
      runs.append(QString());
    } else if (!runs.isEmpty()) {
      runs.last() += (runs.last().isEmpty() ? QString() : QStringLiteral(" ")) + line;
    }
  }
  return runs;
}

// Whether the lines are pieces of the source read from its start onward, in
// order, each within one run.
bool ReadInOrder(const QStringList& lines, const QStringList& runs) {
  qsizetype run = 0, from = 0;
  for (const QString& line : lines) {
    const QString piece = line.trimmed();
    qsizetype at = -1;
    while (run < runs.size() && (at = runs[run].indexOf(piece, from)) < 0) {
      ++run;
      from = 0;
    }
    if (at < 0) return false;
    from = at + piece.size();
  }
  return true;
}

class ReaderAccessibility : public ReaderTest {
 protected:
  QAccessibleInterface* ReadingView() { return QAccessible::queryAccessibleInterface(surface()); }
  QStringList Lines() {
    QAccessibleTextInterface* text = ReadingView()->textInterface();
    return text ? text->text(0, text->characterCount()).split(QLatin1Char('\n')) : QStringList();
  }
  void Press(Qt::Key key) {
    QTest::keyClick(focus(), key);
    surface()->repaint();
  }
};

TEST_F(ReaderAccessibility, ReadingViewIsATextNamedByTheHeadingInReadingOrder) {
  Open();
  QAccessibleInterface* view = ReadingView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->textInterface(), nullptr);
  EXPECT_EQ(view->role(), QAccessible::Document);
  EXPECT_TRUE(view->state().readOnly);
  const QStringList runs = SourceRuns(1);
  EXPECT_EQ(view->text(QAccessible::Name), runs.first());

  const QStringList lines = Lines();
  ASSERT_GE(lines.size(), 3);
  EXPECT_TRUE(ReadInOrder(lines, runs)) << lines.join(QLatin1Char('|')).toStdString();

  // Reverse changes only the display order; what is read stays.
  DispatchCommand(window(), CmdReverse);
  surface()->repaint();
  ASSERT_TRUE(Settings.flags & FlagReverse);
  EXPECT_EQ(Lines(), lines);
}

TEST_F(ReaderAccessibility, ReadsLineByLineWithoutACaret) {
  Open();
  QAccessibleTextInterface* text = ReadingView()->textInterface();
  ASSERT_NE(text, nullptr);
  const QStringList lines = Lines();
  ASSERT_GE(lines.size(), 3);
  int start = -1, end = -1;
  EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), lines[0] + QLatin1Char('\n'));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), lines[1] + QLatin1Char('\n'));
  EXPECT_EQ(start, lines[0].size() + 1);
  EXPECT_EQ(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end), lines[0] + QLatin1Char('\n'));
  const int last = text->characterCount() - 1;
  EXPECT_EQ(text->textAtOffset(last, QAccessible::LineBoundary, &start, &end), lines.last());
  EXPECT_EQ(end, text->characterCount());
  EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(ReaderAccessibility, TellsWhenThePageOrTheLessonChanges) {
  Open();
  // What a screen reader would be told.
  std::vector<std::pair<QAccessible::Event, QObject*>> events;
  const AccessibleNoticeSink previous = SetAccessibleNoticeSink(
      [&events](QAccessibleEvent* event) { events.emplace_back(event->type(), event->object()); });
  surface()->repaint();
  const QStringList first = Lines();
  events.clear();

  Press(Qt::Key_PageDown);
  const QStringList next = Lines();
  EXPECT_NE(next, first);
  EXPECT_TRUE(ReadInOrder(next, SourceRuns(1)));
  EXPECT_EQ(events, (std::vector<std::pair<QAccessible::Event, QObject*>>{{QAccessible::TextUpdated, surface()}}));

  events.clear();
  Press(Qt::Key_Right);  // the next lesson
  EXPECT_EQ(ReadingView()->text(QAccessible::Name), SourceRuns(2).first());
  EXPECT_EQ(events, (std::vector<std::pair<QAccessible::Event, QObject*>>{{QAccessible::TextUpdated, surface()},
                                                                          {QAccessible::NameChanged, surface()}}));
  SetAccessibleNoticeSink(previous);
}

TEST_F(ReaderAccessibility, ToolbarButtonsAreNamedByTheirTooltips) {
  Open();
  int named = 0;
  for (QAction* action : window()->toolbar()->actions()) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window()->toolbar()->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(action->toolTip().isEmpty());
    EXPECT_EQ(button->text(QAccessible::Name), action->toolTip());
    ++named;
  }
  EXPECT_EQ(named, 6);
}

}  // namespace
