// The chooser on screen (offscreen platform) over the reader's own window:
// placement, Enter, Escape, a click on a lesson, a section closed and the
// dialog resized.
#include <QAccessible>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>

#include "content/index_record.h"
#include "index/bookmarks.h"
#include "index/choose_section.h"
#include "index/choose_section_qt.h"
#include "index/index_paint.h"
#include "platform/ui/accessible_notice_qt.h"
#include "platform/ui/drawing_surface_qt.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/ui/template_dialog_qt.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/page_scheme.h"
#include "tests/app/reader_fixture.h"
#include "tests/support/qt_images.h"
#include "tests/support/scroll_thumb.h"
#include "tests/view/page_schemes.h"

namespace {

// The title of the record with this id in book/contents.txt, which is
// written in reading order.
QString SourceTitle(unsigned id) {
  QFile file(QStringLiteral(QM_BOOK_DIR "/contents.txt"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  // The number is written as lower-case hex without padding, so 0x4003 looks for "@record
  // id=0x4003 ". The space at the end keeps an id from matching a longer one that begins with the
  // same digits.
  const QString directive = QStringLiteral("@record id=0x%1 ").arg(id, 0, 16);
  // The title is the line after the directive, so the last line is never tried as a directive and
  // i + 1 stays in range.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].startsWith(directive)) return lines[i + 1].trimmed();
  }
  ADD_FAILURE() << "no record " << id;
  return {};
}

// The chooser is modal: DispatchCommand returns only once it has closed. Keys, clicks and checks
// on the open dialog therefore run inside the observer that Choose installs, and what a case wants
// to compare afterwards it copies out through captured variables.
class ChooseSectionQtTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    InstallQtChooseSection();
    // With a font name stored, Open does not meet the first-run font dialog.
    WriteText("FontName", u"Sans");
  }
  void TearDown() override {
    ReaderTest::TearDown();
    FreeBookmarks();
  }

  ScopedHook<platform::ModalDialogObserver> dialogs_{platform::SetModalDialogObserver, {}};

  // Opens the chooser with CmdChooseArticle and runs act inside it.
  void Choose(std::function<void(QDialog&, QWidget* outline)> act) {
    // Without this flag a chooser that never opened would pass, as the checks inside act would
    // simply not run.
    bool ran = false;
    dialogs_.Replace([&](QDialog& dialog) {
      ran = true;
      act(dialog, static_cast<platform::TemplateDialog&>(dialog).Surface()->Client());
      // An act that leaves the dialog open, or stops early at a failed ASSERT, would otherwise
      // keep the modal loop running and hang the test.
      if (dialog.isVisible()) dialog.reject();
    });
    DispatchCommand(window(), CmdChooseArticle);
    EXPECT_TRUE(ran);
  }

  // The first shown line with this id, in the outline's coordinates.
  static QPoint LineOf(std::uint16_t id) {
    const IndexView* view = ChooseSectionState.view;
    std::int32_t y = view->originY;
    std::uint32_t shown = 0;
    for (const IndexLine* line = view->lines; line < IndexEndLine(view); ++line) {
      if (!(line->style & IndexVisible)) continue;
      if (shown++ < view->topLine) continue;
      if (line->id == id) return {line->x + 1, y + line->height / 2};
      y += line->height;
    }
    ADD_FAILURE() << "no line " << id;
    return {};
  }
  // Sent straight to the widget, so the key arrives whichever window has the focus, and it has
  // been handled when this returns.
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

TEST_F(ChooseSectionQtTest, PlacedFromTheMainWindowAndEnterKeepsTheLesson) {
  Open();
  // Set after Open, so that the chooser starts from a lesson other than the first.
  Settings.currentLesson = 3;
  const std::uint16_t before = Settings.currentLesson;
  platform::Rect expected;
  QRect frame;
  Choose([&](QDialog& dialog, QWidget* outline) {
    expected = ChooseSectionPlacement(platform::GetRect(window()), Settings.mainWindowExtent);
    // Read before Enter closes the dialog; the comparison waits until the main window is back.
    frame = dialog.frameGeometry();
    EXPECT_EQ(dialog.windowTitle(), "Choose Section");
    ASSERT_NE(outline, nullptr);
    EXPECT_GE(ChooseSectionState.view->visibleCount, 6);
    Key(outline, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    // The lesson number alone would not tell Enter from Escape, since both leave 3 in the
    // settings; the result does, being 0 after Escape.
    EXPECT_EQ(ChooseSectionState.result, 3);
  });
  EXPECT_EQ(frame.topLeft(), QPoint(expected.left, expected.top));
  EXPECT_EQ(frame.size(), QSize(expected.Width(), expected.Height()));
  EXPECT_EQ(Settings.currentLesson, before);
}

TEST_F(ChooseSectionQtTest, EscapeChoosesNothing) {
  Open();
  // Starts at a value no check accepts, so the 0 below must have come from the dialog.
  std::uint16_t result = 99;
  Choose([&](QDialog& dialog, QWidget* outline) {
    Key(outline, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    result = ChooseSectionState.result;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Settings.currentLesson, 1);
}

TEST_F(ChooseSectionQtTest, AClickOnALessonShowsItInTheMainWindow) {
  Open();
  ASSERT_EQ(Settings.currentLesson, 1);
  Choose([&](QDialog& dialog, QWidget* outline) {
    // The low digits of a lesson's id are its number: 0x4004 is lesson 4.
    QTest::mouseClick(outline, Qt::LeftButton, {}, LineOf(0x4004));
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(Settings.currentLesson, 4);
  EXPECT_EQ(view()->topLine, 0);
}

TEST_F(ChooseSectionQtTest, ClosingTheBookmarksShrinksTheRangeAndANarrowerDialogOpensThemAgain) {
  Open();
  Settings.fontChoice.size = 40;  // tall lines, so that the outline does not fit
  // ToggleBookmark works on the current lesson, so each one is made current first. Two different
  // lessons leave two entries under the bookmarks heading.
  for (std::uint16_t lesson : {5, 2}) {
    Settings.currentLesson = lesson;
    ToggleBookmark();
  }
  Settings.currentLesson = 1;
  Choose([&](QDialog& dialog, QWidget* outline) {
    QScrollBar* bar = static_cast<platform::TemplateDialog&>(dialog).Surface()->ScrollBar();
    ASSERT_NE(bar, nullptr);
    const IndexView* view = ChooseSectionState.view;
    const std::uint16_t shown = view->visibleCount;
    // More than two, so that the bar still has a range after the two entries are hidden.
    ASSERT_GT(view->maxTopLine, 2);
    const int range = bar->maximum();
    EXPECT_EQ(range, view->maxTopLine);
    EXPECT_TRUE(bar->isVisible());
    // The thumb is the share of the outline in view.
    EXPECT_NEAR(ThumbLength(*bar), ThumbLengthFor(*bar, range, shown - range), 2);

    Key(outline, Qt::Key_Home);  // it opens at lesson 1, below the bookmarks
    // A click on a heading closes its section and chooses nothing, so the dialog stays.
    QTest::mouseClick(outline, Qt::LeftButton, {}, LineOf(0x8877));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_LT(view->visibleCount, shown - 1) << "both entries are hidden";
    // The lines that fit stay the same, so the range falls by as many lines as were hidden: with 9
    // shown and a range of 5, hiding two leaves 7 and a range of 3.
    EXPECT_EQ(bar->maximum(), range - (shown - view->visibleCount));

    Key(outline, Qt::Key_End);
    EXPECT_EQ(view->topLine, view->maxTopLine);
    Key(outline, Qt::Key_Home);
    EXPECT_EQ(view->topLine, 0);

    // A new width lays the outline out afresh, and the section closed by the click comes back
    // open. The view is updated in place, so the pointer taken above still serves.
    dialog.resize(dialog.width() - 40, dialog.height());
    EXPECT_TRUE(view->lines[1].style & IndexVisible) << "the section is stored open";
    EXPECT_GE(view->visibleCount, shown);
    EXPECT_EQ(view->width, outline->width() - 5);
    EXPECT_EQ(bar->maximum(), view->maxTopLine);

    QTest::mouseClick(outline, Qt::LeftButton, {}, LineOf(0x4005));
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(Settings.currentLesson, 5);
}

// The keyboard's mark as assistive technology finds it: the focused item
// of a tree, named by its title in reading order; a heading's item tells
// whether it is expanded.
TEST_F(ChooseSectionQtTest, TheMarkIsTheFocusedItemOfAnAccessibleTree) {
  Open();
  Settings.currentLesson = 3;
  Choose([&](QDialog& dialog, QWidget* outline) {
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(outline);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
    EXPECT_EQ(tree->childCount(), ChooseSectionState.view->visibleCount);
    // Asked anew each time, because the focused item changes with every key that moves the mark.
    auto focused = [&] { return tree->focusChild(); };
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->role(), QAccessible::TreeItem);
    EXPECT_EQ(focused()->text(QAccessible::Name), SourceTitle(0x4003));
    EXPECT_TRUE(focused()->state().focused);
    EXPECT_EQ(focused()->parent(), tree);

    Key(outline, Qt::Key_Down);
    EXPECT_EQ(focused()->text(QAccessible::Name), SourceTitle(0x4004));
    EXPECT_FALSE(focused()->state().expandable);

    // No bookmarks here, so the first line is the section's own heading.
    Key(outline, Qt::Key_Home);
    EXPECT_EQ(focused()->text(QAccessible::Name), SourceTitle(0x8100));
    EXPECT_TRUE(focused()->state().expandable);
    EXPECT_TRUE(focused()->state().expanded);
    // Right closes and Left opens, the mirror of a left-to-right tree.
    Key(outline, Qt::Key_Right);
    EXPECT_TRUE(focused()->state().collapsed);
    // Hidden lines are no children of the tree; only the heading is left.
    EXPECT_EQ(tree->childCount(), 1);
    Key(outline, Qt::Key_Left);
    EXPECT_TRUE(focused()->state().expanded);
    EXPECT_TRUE(dialog.isVisible());

    Key(outline, Qt::Key_End);
    Key(outline, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(Settings.currentLesson, 5);
}

// A notice to assistive technology about an item of the outline.
struct Notice {
  QAccessible::Event type;
  QString name;  // the item's
  bool operator==(const Notice&) const = default;
};
void PrintTo(const Notice& n, std::ostream* out) { *out << n.type << " " << n.name.toStdString(); }

// What a screen reader is told as the mark moves: the mark as the focused
// item when the outline takes the focus and after each move (the item left
// first tells it lost the focus); a heading opened or closed tells its
// state and is told anew, as an object of its own, with the new state.
TEST_F(ChooseSectionQtTest, TellsTheMarkAndItsStateAsTheFocusedItem) {
  Open();
  Settings.currentLesson = 3;
  std::vector<Notice> notices;
  std::vector<QAccessible::Id> focused;
  const platform::AccessibleNoticeSink previous =
      platform::SetAccessibleNoticeSink([&](QAccessibleEvent* event) {
        QAccessibleInterface* item = event->accessibleInterface();
        if (!item || item->role() != QAccessible::TreeItem) return;  // the reading view's, behind
        notices.push_back({event->type(), item->text(QAccessible::Name)});
        if (event->type() == QAccessible::Focus) focused.push_back(QAccessible::uniqueId(item));
      });
  Choose([&](QDialog& dialog, QWidget* outline) {
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(QTest::qWaitFor([outline] { return outline->hasFocus(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, (std::vector<Notice>{{QAccessible::Focus, SourceTitle(0x4003)}}));

    notices.clear();
    Key(outline, Qt::Key_Down);
    EXPECT_EQ(notices, (std::vector<Notice>{{QAccessible::StateChanged, SourceTitle(0x4003)},
                                            {QAccessible::Focus, SourceTitle(0x4004)}}));
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(outline);
    for (const auto& [key, collapsed] : {std::pair{Qt::Key_Right, true}, std::pair{Qt::Key_Left, false}}) {
      Key(outline, Qt::Key_Home);
      notices.clear();
      Key(outline, key);
      EXPECT_EQ(notices, (std::vector<Notice>{{QAccessible::StateChanged, SourceTitle(0x8100)},
                                              {QAccessible::Focus, SourceTitle(0x8100)}}));
      EXPECT_EQ(tree->focusChild()->state().collapsed, collapsed);
      EXPECT_NE(focused.back(), focused[focused.size() - 2]) << "the heading told anew";
      EXPECT_EQ(QAccessible::uniqueId(tree->focusChild()), focused.back());
    }
    notices.clear();
    Key(outline, Qt::Key_Home);  // the mark stays
    EXPECT_TRUE(notices.empty());
  });
  platform::SetAccessibleNoticeSink(previous);
}

class ChooserInScheme : public ChooseSectionQtTest, public ::testing::WithParamInterface<SchemeCase> {};

// The chooser over a page in each scheme, read from its pixels: the margin
// beside the outline and the rows below its last line in the chooser's
// background, and every glyph and title at least 4.5:1 on it.
TEST_P(ChooserInScheme, GlyphsTitlesAndMarginReadOnItsBackground) {
  Open();
  window()->menuAction(PageSchemeCommand(GetParam().scheme))->trigger();
  const platform::ColorRef back = SchemeColours(GetParam().scheme).chooserBack;
  Choose([&](QDialog& dialog, QWidget* outline) {
    QCoreApplication::processEvents();
    const QImage image =
        static_cast<platform::TemplateDialog&>(dialog).Surface()->BackingImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = outline->devicePixelRatioF();
    const auto pixels = [ratio](const QRect& r) {
      return QRect(int(r.left() * ratio), int(r.top() * ratio), int(r.width() * ratio), int(r.height() * ratio));
    };
    const IndexView* view = ChooseSectionState.view;
    const QRect margin(view->width + 1, 0, outline->width() - view->width - 1, outline->height());
    EXPECT_EQ(CommonestBesides(image, pixels(margin), back), back) << "beside the outline";
    EXPECT_EQ(InkOn(image, pixels(margin), back), back) << "beside the outline";
    std::int32_t y = view->originY;
    std::uint32_t shown = 0;
    int glyphs = 0;
    std::uint16_t lastId = 0;
    for (const IndexLine* line = view->lines; line < IndexEndLine(view); ++line) {
      if (!(line->style & IndexVisible) || shown++ < view->topLine) continue;
      if (y + line->height > view->height) break;
      SCOPED_TRACE(line->id);
      const QRect title(line->x, y + 1, line->width, line->height - 2);  // inside the mark's frame
      EXPECT_GE(platform::ContrastRatio(InkOn(image, pixels(title), back), back), platform::ReadableContrast);
      // A title of two lines has its glyph on the first.
      if (std::exchange(lastId, line->id) == line->id) {
        y += line->height;
        continue;
      }
      const QRect glyph(line->x + line->width + 4, y + std::max(0, (line->height - GlyphSize) / 2), GlyphSize, GlyphSize);
      const QImage glyphImage = image.copy(pixels(glyph));
      EXPECT_EQ(CommonestBesides(glyphImage, glyphImage.rect(), 0xFFFFFFFF), back) << "the glyph's paper";
      EXPECT_GE(platform::ContrastRatio(InkOn(glyphImage, glyphImage.rect(), back), back), platform::ReadableContrast);
      ++glyphs;
      y += line->height;
    }
    EXPECT_GE(glyphs, 3);
    if (y < view->height) {
      EXPECT_EQ(InkOn(image, pixels(QRect(0, y, view->width, view->height - y)), back), back) << "below the outline";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserInScheme, EveryScheme(), SchemeName);

}  // namespace
