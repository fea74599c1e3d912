// What a screen reader finds in the reader's window: the reading view as a
// text object named by the lesson's heading whose text is the lesson's
// lines, in reading order, with its caret at the first line in view, and
// which tells when the caret moves, the text or the heading changes;
// toolbar buttons named by their tooltips. The lesson's source text in book/ is the oracle: it is
// written in reading order.
#include <QAccessible>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <functional>

#include "app/reader_accessible_qt.h"
#include "content/article_run.h"
#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "output/clipboard_export.h"
#include "platform/ui/accessible_notice_qt.h"
#include "shell/flags.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/main_view.h"
#include "shell/navigation.h"
#include "tests/app/reader_fixture.h"
#include "tests/support/letter_bases.h"
#include "view/paint_view.h"
#include "view/visible_text.h"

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

  // The whole lesson, more than the window shows, from its heading to its last run.
  const QStringList lines = Lines();
  ASSERT_GT(static_cast<std::size_t>(lines.size()), VisibleLines(Settings.mainView).size());
  EXPECT_TRUE(ReadInOrder(lines, runs)) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(runs.first().startsWith(lines.first().trimmed()));
  EXPECT_TRUE(runs.last().endsWith(lines.last().trimmed()));

  // Reverse changes only the display order; what is read stays.
  DispatchCommand(window(), CmdReverse);
  surface()->repaint();
  ASSERT_TRUE(Settings.flags & FlagReverse);
  EXPECT_EQ(Lines(), lines);
}

TEST_F(ReaderAccessibility, ReadsLineByLine) {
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
  EXPECT_EQ(text->cursorPosition(), 0);  // at the top of the lesson
}

// A word, a letter or a sentence at any offset is the piece between the
// boundaries Unicode's rules set in the whole text around it.
TEST_F(ReaderAccessibility, WordsLettersAndSentencesLieBetweenTheTextsBoundaries) {
  Open();
  QAccessibleTextInterface* text = ReadingView()->textInterface();
  ASSERT_NE(text, nullptr);
  const QString all = text->text(0, text->characterCount());
  for (const auto& [kind, type] : {std::pair{QAccessible::WordBoundary, QTextBoundaryFinder::Word},
                                   std::pair{QAccessible::CharBoundary, QTextBoundaryFinder::Grapheme},
                                   std::pair{QAccessible::SentenceBoundary, QTextBoundaryFinder::Sentence}}) {
    SCOPED_TRACE(kind);
    std::vector<int> boundaries{0};
    QTextBoundaryFinder finder(type, all);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) boundaries.push_back(int(at));
    ASSERT_EQ(boundaries.back(), all.size());
    int wrong = 0;
    for (int offset = 0; offset < all.size(); ++offset) {
      const auto after = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
      int start = -1, end = -1;
      const QString piece = text->textAtOffset(offset, kind, &start, &end);
      wrong += start != *(after - 1) || end != *after || piece != all.mid(start, end - start);
    }
    EXPECT_EQ(wrong, 0);
  }
}

// What a screen reader is told: the kind of each notice, and the caret's
// offset for a caret move.
struct Notice {
  QAccessible::Event type;
  int caret;
  bool operator==(const Notice&) const = default;
};

void PrintTo(const Notice& notice, std::ostream* out) { *out << "{" << notice.type << ", " << notice.caret << "}"; }

struct ScrollCase {
  const char* name;
  std::function<void(MainWindowQt*, QWidget* surface)> act;
  bool newLesson;
};

class CaretAtTheTop : public ReaderAccessibility, public ::testing::WithParamInterface<ScrollCase> {};

// Whatever scrolls the view moves the caret to the first line then in view
// and says so, so that a screen reader reads that line; a new lesson is a
// new document that takes the focus, so that it is announced by its heading.
TEST_P(CaretAtTheTop, MovesWithEveryScroll) {
  Open();
  std::vector<Notice> notices;
  const platform::AccessibleNoticeSink previous =
      platform::SetAccessibleNoticeSink([&notices, s = surface()](QAccessibleEvent* event) {
        EXPECT_EQ(event->object(), s);
        const bool moved = event->type() == QAccessible::TextCaretMoved;
        const int caret = moved ? static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition() : -1;
        notices.push_back({event->type(), caret});
      });
  // A few lines down, so that every way of scrolling can move both ways.
  view()->topLine = 12;
  PaintView(view(), PaintBackground::Clear);
  UpdateScrollBar(window());
  surface()->repaint();
  QAccessibleTextInterface* text = ReadingView()->textInterface();
  const int before = text->cursorPosition();
  notices.clear();

  const QAccessible::Id document = QAccessible::uniqueId(ReadingView());
  GetParam().act(window(), surface());
  surface()->repaint();
  text = ReadingView()->textInterface();
  const int caret = text->cursorPosition();
  EXPECT_NE(caret, before);
  int start = -1, end = -1;
  const QString line = text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end);
  EXPECT_EQ(start, caret);
  const std::vector<std::u16string> shown = VisibleLines(view());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(line.chopped(line.endsWith(QLatin1Char('\n')) ? 1 : 0), QString::fromStdU16String(shown.front()));
  if (GetParam().newLesson) {
    // A new document, named by the new heading, which takes the focus.
    EXPECT_NE(QAccessible::uniqueId(ReadingView()), document);
    EXPECT_EQ(notices, (std::vector<Notice>{{QAccessible::ObjectDestroyed, -1},
                                            {QAccessible::ObjectCreated, -1},
                                            {QAccessible::Focus, -1}}));
    EXPECT_EQ(ReadingView()->text(QAccessible::Name), SourceRuns(Settings.currentLesson).first());
  } else {
    EXPECT_EQ(QAccessible::uniqueId(ReadingView()), document);
    EXPECT_EQ(notices, (std::vector<Notice>{{QAccessible::TextCaretMoved, caret}}));
  }
  platform::SetAccessibleNoticeSink(previous);
}

void Key(QWidget* surface, Qt::Key key) { QTest::keyClick(surface, key); }

void Wheel(QWidget* surface, int angle) {
  const QPointF at(surface->width() / 2.0, surface->height() / 2.0);
  QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(surface, &wheel);
}

INSTANTIATE_TEST_SUITE_P(
    Scrolls, CaretAtTheTop,
    ::testing::Values(
        ScrollCase{"PageDown", [](MainWindowQt*, QWidget* s) { Key(s, Qt::Key_PageDown); }, false},
        ScrollCase{"PageUp", [](MainWindowQt*, QWidget* s) { Key(s, Qt::Key_PageUp); }, false},
        ScrollCase{"LinesDown", [](MainWindowQt*, QWidget* s) { Key(s, Qt::Key_Down), Key(s, Qt::Key_Down); }, false},
        ScrollCase{"LinesUp", [](MainWindowQt*, QWidget* s) { Key(s, Qt::Key_Up), Key(s, Qt::Key_Up); }, false},
        ScrollCase{"Home", [](MainWindowQt*, QWidget* s) { Key(s, Qt::Key_Home); }, false},
        ScrollCase{"End", [](MainWindowQt*, QWidget* s) { Key(s, Qt::Key_End); }, false},
        ScrollCase{"WheelDown", [](MainWindowQt*, QWidget* s) { Wheel(s, -120); }, false},
        ScrollCase{"WheelUp", [](MainWindowQt*, QWidget* s) { Wheel(s, 120); }, false},
        ScrollCase{"ScrollBarPage",
                   [](MainWindowQt* w, QWidget*) { w->scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); },
                   false},
        ScrollCase{"ScrollBarThumb", [](MainWindowQt* w, QWidget*) { w->scrollBar()->setSliderPosition(30); }, false},
        ScrollCase{"NextLesson", [](MainWindowQt*, QWidget* s) { Key(s, Qt::Key_Right); }, true},
        ScrollCase{"ChosenLesson", [](MainWindowQt* w, QWidget*) { LoadLesson(w, 4); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextChangeCase {
  const char* name;
  std::function<void(MainWindowQt*)> act;
};

class TextChanges : public ReaderAccessibility, public ::testing::WithParamInterface<TextChangeCase> {};

// Whatever lays the lesson out again, or another lesson, the next question
// is answered from the text now shown, painted or not yet; the answers
// before it did not keep the old one.
TEST_P(TextChanges, TheNextQuestionReadsTheNewText) {
  Open();
  QAccessibleTextInterface* text = ReadingView()->textInterface();
  ASSERT_NE(text, nullptr);
  view()->topLine = 6;
  const QString before = text->text(0, text->characterCount());
  const int caretBefore = text->cursorPosition();
  ASSERT_GT(caretBefore, 0);

  GetParam().act(window());
  const LessonAsRead now = ReadLessonText(view());
  const QString shown = QString::fromStdU16String(now.text);
  ASSERT_NE(shown, before) << "the change keeps the text";
  EXPECT_EQ(text->characterCount(), shown.size());
  EXPECT_EQ(text->text(0, text->characterCount()), shown);
  EXPECT_EQ(text->cursorPosition(), now.topOffset);
  int start = -1, end = -1;
  const QString line = text->textAtOffset(now.topOffset, QAccessible::LineBoundary, &start, &end);
  EXPECT_EQ(start, now.topOffset);
  EXPECT_EQ(line, shown.mid(start, end - start));
  EXPECT_TRUE(shown.mid(end - 1).startsWith(QLatin1Char('\n')));
}

// The heading of lesson n, as the search pattern.
void SearchForHeadingOf(int lesson) {
  std::uint8_t* text = LoadContent(lesson, nullptr);
  const ArticleRun heading = *LessonHeading(text);
  std::memset(Settings.searchPattern, 0, sizeof Settings.searchPattern);
  std::memcpy(Settings.searchPattern, heading.text, std::min<std::size_t>(heading.length, 33));
  platform::FreeBytes(text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextChanges,
    ::testing::Values(
        TextChangeCase{"NextLesson", [](MainWindowQt* w) { QTest::keyClick(w->surface()->Client(), Qt::Key_Right); }},
        TextChangeCase{"ChosenLesson", [](MainWindowQt* w) { LoadLesson(w, 4); }},
        TextChangeCase{"SearchHitInAnotherLesson",
                       [](MainWindowQt* w) {
                         SearchForHeadingOf(3);
                         DispatchCommand(w, CmdSearchAgain);
                         EXPECT_EQ(Settings.currentLesson, 3);
                       }},
        TextChangeCase{"ZoomIn", [](MainWindowQt* w) { DispatchCommand(w, CmdZoomIn); }},
        TextChangeCase{"LetterBase",
                       [](MainWindowQt*) {
                         FontChoice font = Settings.mainView->font;
                         font.letterBase = 97;
                         SetViewFont(Settings.mainView, &font);
                       }},
        TextChangeCase{"NarrowerWindow",
                       [](MainWindowQt* w) {
                         const int width = Settings.mainView->width;
                         w->resize(w->width() - 90, w->height());
                         EXPECT_TRUE(QTest::qWaitFor([&] { return Settings.mainView->width < width; }));
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the caret and passages moved by assistive technology ----

// The text lines in view, by their place in the lesson as read: the first
// (where the caret stands) and the last.
struct LinesInView {
  int first;
  int last;
};

// The offset past units into text line `line`, and the text's length.
int At(const LessonAsRead& read, int line, int past) { return read.lineStarts[static_cast<std::size_t>(line)] + past; }
int Length(const LessonAsRead& read) { return static_cast<int>(read.text.size()); }

class AssistiveScroll : public ReaderAccessibility {
 protected:
  void SetUp() override {
    ReaderAccessibility::SetUp();
    WriteText("FontName", u"DejaVu Sans");  // no first-run font choice to lay the lesson out again
    Open();
    read = ReadLessonText(view());
    ASSERT_GE(read.lineStarts.size(), 60u);
    previous_ = platform::SetAccessibleNoticeSink([this](QAccessibleEvent* event) {
      if (event->type() == QAccessible::TextCaretMoved)
        carets.push_back(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
    });
  }
  void TearDown() override {
    platform::SetAccessibleNoticeSink(previous_);
    ReaderAccessibility::TearDown();
  }
  // Text line `line` first in view, painted and told; the notices so far forgotten.
  void StartAt(int line) {
    view()->topLine = static_cast<std::uint16_t>(read.lineUnits[static_cast<std::size_t>(line)]);
    PaintView(view(), PaintBackground::Clear);
    UpdateScrollBar(window());
    surface()->repaint();
    ASSERT_EQ(Shown().first, line);
    carets.clear();
  }
  LinesInView Shown() {
    const auto at = std::find(read.lineStarts.begin(), read.lineStarts.end(), text()->cursorPosition());
    const int first = static_cast<int>(at - read.lineStarts.begin());
    const std::vector<std::u16string> shown = VisibleLines(view());
    EXPECT_FALSE(shown.empty());
    // The caret is at the first line drawn.
    EXPECT_EQ(QString::fromStdU16String(shown.front()), Lines().value(first));
    return {first, first + static_cast<int>(shown.size()) - 1};
  }
  // The scroll went the way of the keys': the scroll bar follows, the page
  // is painted and the caret's move is told; a view that stays tells nothing.
  void ExpectScrolledFrom(int firstBefore) {
    EXPECT_EQ(window()->scrollBar()->value(), view()->topLine);
    const int caret = text()->cursorPosition();
    if (Shown().first == firstBefore) {
      QTest::qWait(20);
      EXPECT_TRUE(carets.empty());
      return;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !carets.empty(); }, 2000));
    EXPECT_EQ(carets, std::vector<int>{caret});
  }
  QAccessibleTextInterface* text() { return ReadingView()->textInterface(); }
  int LastLine() const { return static_cast<int>(read.lineStarts.size()) - 1; }

  LessonAsRead read;
  std::vector<int> carets;

 private:
  platform::AccessibleNoticeSink previous_;
};

struct CaretCase {
  const char* name;
  std::function<int(const LessonAsRead&)> offset;
  int first;  // the text line first in view after; -1: the last page
};

class CaretMoves : public AssistiveScroll, public ::testing::WithParamInterface<CaretCase> {};

// From text line 10 first in view: the line holding the caret's new place
// comes to the top, as far as the lesson reaches.
TEST_P(CaretMoves, TheLineHoldingTheOffsetComesToTheTop) {
  StartAt(10);
  text()->setCursorPosition(GetParam().offset(read));
  if (GetParam().first >= 0) {
    EXPECT_EQ(Shown().first, GetParam().first);
  } else {
    EXPECT_EQ(view()->topLine, view()->maxTopLine);
    EXPECT_EQ(Shown().last, LastLine());
  }
  ExpectScrolledFrom(10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaretMoves,
    ::testing::Values(CaretCase{"StartOfALine", [](const LessonAsRead& t) { return At(t, 20, 0); }, 20},
                      CaretCase{"InsideALine", [](const LessonAsRead& t) { return At(t, 20, 3); }, 20},
                      CaretCase{"TheLineBreakEndsItsLine", [](const LessonAsRead& t) { return At(t, 21, -1); }, 20},
                      CaretCase{"AnEarlierLine", [](const LessonAsRead& t) { return At(t, 3, 1); }, 3},
                      CaretCase{"TheLineInViewAlready", [](const LessonAsRead& t) { return At(t, 10, 2); }, 10},
                      CaretCase{"TheFirstLetter", [](const LessonAsRead&) { return 0; }, 0},
                      CaretCase{"BeforeTheText", [](const LessonAsRead&) { return -7; }, 0},
                      CaretCase{"TheLastLetter", [](const LessonAsRead& t) { return Length(t) - 1; }, -1},
                      CaretCase{"PastTheText", [](const LessonAsRead& t) { return Length(t) + 50; }, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct PassageCase {
  const char* name;
  // The range asked for, given the text lines in view before.
  std::function<std::pair<int, int>(const LessonAsRead&, LinesInView)> range;
  // The text lines in view after, given those before; -1 where any will do.
  std::function<LinesInView(LinesInView)> expected;
};

class PassageShown : public AssistiveScroll, public ::testing::WithParamInterface<PassageCase> {};

// From text line 20 first in view: a passage in view leaves the page; one
// above comes to the top, one below to the bottom; one taller than the view
// comes with its first line at the top.
TEST_P(PassageShown, ItsLinesComeIntoViewWithTheLeastScroll) {
  StartAt(20);
  const LinesInView before = Shown();
  const auto [start, end] = GetParam().range(read, before);
  text()->scrollToSubstring(start, end);
  const LinesInView after = Shown(), expected = GetParam().expected(before);
  if (expected.first >= 0) EXPECT_EQ(after.first, expected.first);
  if (expected.last >= 0) EXPECT_EQ(after.last, expected.last);
  ExpectScrolledFrom(before.first);
}

using S = const LessonAsRead&;
INSTANTIATE_TEST_SUITE_P(
    Table, PassageShown,
    ::testing::Values(
        PassageCase{"InView", [](S t, LinesInView v) { return std::pair{At(t, v.first + 1, 0), At(t, v.first + 2, 2)}; },
                    [](LinesInView v) { return v; }},
        PassageCase{"ALetterOfTheLastLine", [](S t, LinesInView v) { return std::pair{At(t, v.last, 1), At(t, v.last, 2)}; },
                    [](LinesInView v) { return v; }},
        PassageCase{"Above", [](S t, LinesInView) { return std::pair{At(t, 5, 1), At(t, 6, 2)}; },
                    [](LinesInView) { return LinesInView{5, -1}; }},
        PassageCase{"AcrossTheTop", [](S t, LinesInView v) { return std::pair{At(t, v.first - 1, 2), At(t, v.first + 1, 0)}; },
                    [](LinesInView v) { return LinesInView{v.first - 1, -1}; }},
        PassageCase{"Below", [](S t, LinesInView v) { return std::pair{At(t, v.last + 4, 0), At(t, v.last + 5, 3)}; },
                    [](LinesInView v) { return LinesInView{-1, v.last + 5}; }},
        PassageCase{"AcrossTheBottom", [](S t, LinesInView v) { return std::pair{At(t, v.last, 2), At(t, v.last + 1, 2)}; },
                    [](LinesInView v) { return LinesInView{-1, v.last + 1}; }},
        PassageCase{"EmptyBelow", [](S t, LinesInView v) { return std::pair{At(t, v.last + 8, 1), At(t, v.last + 8, 1)}; },
                    [](LinesInView v) { return LinesInView{-1, v.last + 8}; }},
        PassageCase{"TallerThanTheView",
                    [](S t, LinesInView v) { return std::pair{At(t, v.last + 2, 0), At(t, v.last + 4 + 2 * (v.last - v.first), 0)}; },
                    [](LinesInView v) { return LinesInView{v.last + 2, -1}; }},
        PassageCase{"TheWholeTextAndMore", [](S t, LinesInView) { return std::pair{-5, Length(t) + 100}; },
                    [](LinesInView) { return LinesInView{0, -1}; }}),
    [](const auto& info) { return std::string(info.param.name); });

class LettersOnScreen : public ReaderAccessibility, public ::testing::WithParamInterface<LetterBaseCase> {};

// Every letter of the lines in view has its box on the screen, with the
// glyph's ink in it, and the letter at that box's centre is that letter;
// a letter below the view has none. In each letter base, Reverse on and off.
TEST_P(LettersOnScreen, EachLetterHasItsBoxAndIsFoundThere) {
  Open();
  view()->reverse = GetParam().reverse;
  FontChoice font = view()->font;
  font.letterBase = GetParam().letterBase;
  ASSERT_EQ(SetViewFont(view(), &font), 0);
  surface()->repaint();
  const QImage shot = surface()->grab().toImage();
  const QColor page = shot.pixelColor(2, shot.height() - 2);
  QAccessibleTextInterface* text = ReadingView()->textInterface();
  const QString all = text->text(0, text->characterCount());
  const int shown = static_cast<int>(VisibleLines(view()).size());
  int letters = 0;
  for (int k = 0, line = 0; k < all.size() && line < shown; ++k) {
    if (all[k] == QLatin1Char('\n')) {
      ++line;
      continue;
    }
    if (all[k].isSpace()) continue;
    const QRect box = text->characterRect(k);
    ASSERT_FALSE(box.isEmpty()) << "letter " << k;
    const QRect local(surface()->mapFromGlobal(box.topLeft()), box.size());
    EXPECT_TRUE(surface()->rect().contains(local)) << "letter " << k;
    // A glyph's ink on the page inside the box.
    bool ink = false, paper = false;
    for (int y = local.top(); y <= local.bottom(); ++y)
      for (int x = local.left(); x <= local.right(); ++x) (shot.pixelColor(x, y) != page ? ink : paper) = true;
    if (all[k].isLetter()) EXPECT_TRUE(ink && paper) << "letter " << k;
    EXPECT_EQ(text->offsetAtPoint(box.center()), k);
    ++letters;
  }
  EXPECT_GT(letters, 100);
  EXPECT_TRUE(text->characterRect(text->characterCount() - 1).isEmpty());
  EXPECT_EQ(text->offsetAtPoint(surface()->mapToGlobal(QPoint(1, surface()->height() - 1))), -1);
}

INSTANTIATE_TEST_SUITE_P(Bases, LettersOnScreen, EachLetterBase(),
                         [](const auto& info) { return std::string(info.param.name); });

// The passage selected with the mouse is the text's one selection, the same
// letters Copy takes (a line break inside a paragraph copies as a space),
// told when it comes and when it goes, with Reverse on or off.
TEST_F(ReaderAccessibility, TheSelectionIsTheTextsSelectionAndIsTold) {
  Open();
  QAccessibleTextInterface* text = ReadingView()->textInterface();
  ASSERT_NE(text, nullptr);
  std::vector<std::pair<int, int>> told;
  const platform::AccessibleNoticeSink previous = platform::SetAccessibleNoticeSink([&told](QAccessibleEvent* event) {
    if (event->type() != QAccessible::TextSelectionChanged) return;
    const auto* chosen = static_cast<QAccessibleTextSelectionEvent*>(event);
    told.emplace_back(chosen->selectionStart(), chosen->selectionEnd());
  });
  const LessonAsRead read = ReadLessonText(Settings.mainView);
  ASSERT_GE(read.lineStarts.size(), 4u);
  // From inside the second line of text to inside the third.
  const int from = read.lineStarts[1] + 2, to = read.lineStarts[2] + 3;
  ASSERT_NE(read.bytes[from], NoByte);
  ASSERT_NE(read.bytes[to], NoByte);
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "Reverse on" : "Reverse off");
    if (reverse) DispatchCommand(window(), CmdReverse);
    told.clear();
    Settings.mainView->selection = {static_cast<std::uint16_t>(read.bytes[from]),
                                    static_cast<std::uint16_t>(read.bytes[to]), true};
    NotifyReaderTextShown(surface());
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, from);
    EXPECT_EQ(end, to + 1);
    const std::u16string copied = SelectionText(Settings.mainView);
    EXPECT_EQ(text->text(start, end).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed(),
              QString::fromStdU16String(copied).trimmed());
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{from, to + 1}}));

    told.clear();
    Settings.mainView->selection = {};
    NotifyReaderTextShown(surface());
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{-1, -1}}));
  }
  platform::SetAccessibleNoticeSink(previous);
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
