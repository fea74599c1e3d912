// The font and About dialogs opened by the reader's window: the first run,
// the Font command from the menu, and the menu and toolbar entries.
#include <QAction>
#include <QListWidget>
#include <QScrollBar>
#include <QToolBar>

#include "dialogs/about_dialog_qt.h"
#include "resources/resource_ids.h"
#include "dialogs/dialog_boxes.h"
#include "dialogs/font_dialog.h"
#include "dialogs/font_dialog_qt.h"
#include "platform/draw/font_catalogue.h"
#include "platform/ui/modal_dialog_qt.h"
#include "tests/app/reader_fixture.h"
#include "platform/draw/font_catalogue_qt.h"
#include "platform/draw/services.h"
#include "platform/draw/services_qt.h"
#include "tests/support/scoped_hook.h"

namespace {

class WindowDialogs : public ReaderTest {
 protected:
  // The alphabetically first face is a decorative one, as on many systems.
  ScopedHook<platform::FontCatalogue> catalogue_{&platform::draw::Services::listFontFaces, [] {
    return std::vector<platform::FontFace>{{u"DejaVu Sans", true}, {u"DejaVu Serif", false}, {u"Balloon Caps", false}};
  }};
  ScopedHook<platform::DefaultFaceSource> defaultFace_{&platform::draw::Services::defaultFaceName,
                                                       [] { return std::u16string(u"DejaVu Sans"); }};
  ScopedHook<FontDialogBox> fontBox_{SetFontDialogBox, RunFontDialog};
  ScopedHook<AboutDialogBox> aboutBox_{SetAboutDialogBox, RunAboutDialog};
  ScopedHook<platform::ModalDialogObserver> dialogs_{platform::SetModalDialogObserver, {}};
  // Opens the window with the given face stored, answering every dialog
  // with act.
  void OpenWith(const char16_t* face, std::function<void(QDialog&)> act) {
    WriteText("FontName", face);
    WriteNumber("FontSize", 12);
    WriteNumber("FontAsciiBase", 0);
    dialogs_.Replace([this, act](QDialog& d) {
      ++dialogs;
      act(d);
    });
    Open();
  }
  int dialogs = 0;
};

struct FirstRunCase {
  const char* name;
  Qt::Key key;
  const char* chosenSize;  // picked in the dialog before the key; none: left as offered
  int size;                // the view's size after
};
void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.name; }

class FirstRun : public WindowDialogs, public ::testing::WithParamInterface<FirstRunCase> {};

// The dialog offers the face the view would use at a size that reads well,
// over the main window; OK alone, or Cancel, gives that page, another size
// confirmed gives that size; the scroll bar's range is the page's.
TEST_P(FirstRun, OffersTheViewsFaceAtAReadableSizeOverTheWindow) {
  WriteNumber("FontAsciiBase", 0);
  QPointer<QWidget> shown;
  QString face, size;
  bool overTheWindow = false;
  dialogs_.Replace([&](QDialog& d) {
    ++dialogs;
    shown = d.parentWidget();
    EXPECT_EQ(d.windowTitle(), "Choose Font");
    if (auto* item = d.findChild<QListWidget*>(QString::number(FaceListId))->currentItem()) face = item->text();
    if (auto* item = d.findChild<QListWidget*>(QString::number(SizeListId))->currentItem()) size = item->text();
    overTheWindow = shown && shown->frameGeometry().contains(d.frameGeometry().center());
    if (const char* chosen = GetParam().chosenSize) {
      auto* sizes = d.findChild<QListWidget*>(QString::number(SizeListId));
      sizes->setCurrentItem(sizes->findItems(chosen, Qt::MatchExactly).value(0));
    }
    QTest::keyClick(&d, GetParam().key);
  });
  // Opened as a start opens it; the dialog comes once the window is up, and
  // then the window is not necessarily active again.
  QPointer<QWidget> window = OpenMainWindow(platform::SW_SHOWNORMAL);
  ASSERT_TRUE(window);
  EXPECT_EQ(dialogs, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs == 1; }));
  EXPECT_EQ(shown, window);
  EXPECT_TRUE(overTheWindow);
  EXPECT_EQ(face.toStdString(), "DejaVu Sans");
  EXPECT_EQ(size.toStdString(), "14");
  EXPECT_EQ(view()->font.letterBase, 1488);  // 0 turned 1488 at opening, applied even on Cancel
  EXPECT_EQ(std::u16string(view()->font.face), u"DejaVu Sans");
  EXPECT_EQ(view()->font.size, GetParam().size);
  // The scroll bar spans the lesson's lines at that size.
  EXPECT_EQ(static_cast<MainWindowQt*>(window.data())->scrollBar()->maximum(), view()->maxTopLine);
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstRun,
                         ::testing::Values(FirstRunCase{"Cancelled", Qt::Key_Escape, nullptr, 14},
                                           FirstRunCase{"Confirmed", Qt::Key_Return, nullptr, 14},
                                           FirstRunCase{"AnotherSizeConfirmed", Qt::Key_Return, "32", 32}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MenuFontCase {
  const char* name;
  int button;  // 1 OK, 2 Cancel
  bool applied;
};
void PrintTo(const MenuFontCase& c, std::ostream* os) { *os << c.name; }

class MenuFont : public WindowDialogs, public ::testing::WithParamInterface<MenuFontCase> {};

TEST_P(MenuFont, LaysTheLessonOutAgainOnlyAfterOk) {
  OpenWith(u"DejaVu Serif", [](QDialog& d) {
    auto* sizes = d.findChild<QListWidget*>(QString::number(SizeListId));
    sizes->setCurrentItem(sizes->findItems("32", Qt::MatchExactly).value(0));
    QTest::mouseClick(d.findChild<QWidget*>(QString::number(GetParam().button)), Qt::LeftButton);
  });
  EXPECT_EQ(dialogs, 0);  // a face is stored: no first-run dialog
  const std::uint16_t maxTopLine = view()->maxTopLine;
  QAction* font = window()->menuAction(CmdFont);
  ASSERT_TRUE(font->isEnabled());
  font->trigger();
  EXPECT_EQ(dialogs, 1);
  if (GetParam().applied) {
    EXPECT_EQ(view()->font.size, 32);
    EXPECT_GT(view()->maxTopLine, maxTopLine);
  } else {
    EXPECT_EQ(view()->font.size, 12);
    EXPECT_EQ(view()->maxTopLine, maxTopLine);
  }
  EXPECT_EQ(Settings.fontChoice.size, GetParam().applied ? 32 : 12);
}

INSTANTIATE_TEST_SUITE_P(Answers, MenuFont,
                         ::testing::Values(MenuFontCase{"Ok", 1, true},
                                           MenuFontCase{"Cancel", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// On the machine's own fonts: the page without a chosen face, the font
// dialog at the first start and from the menu, OK with nothing touched each
// time; the page stays the same pixels throughout.
class DesktopFonts : public WindowDialogs {
 protected:
  ScopedHook<platform::draw::Services> qtFonts_{platform::draw::QtServices()};
};

TEST_F(DesktopFonts, OkWithNothingTouchedKeepsThePage) {
  WriteNumber("FontSize", 14);       // no face stored: a first start
  WriteNumber("FontAsciiBase", 1488);
  std::vector<QImage> pages;
  QStringList selected;
  dialogs_.Replace([&](QDialog& d) {
    ++dialogs;
    pages.push_back(surface()->grab().toImage());
    const QListWidget* faces = d.findChild<QListWidget*>(QString::number(FaceListId));
    selected << (faces->selectedItems().isEmpty() ? QString() : faces->selectedItems().front()->text());
    QTest::keyClick(&d, Qt::Key_Return);
  });
  Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs == 1; }));
  window()->menuAction(CmdFont)->trigger();
  ASSERT_EQ(dialogs, 2);
  pages.push_back(surface()->grab().toImage());

  const std::string preferred = platform::DefaultHebrewFamily().toStdString();
  EXPECT_NE(preferred, "Sans Serif");
  EXPECT_EQ(selected.join(u'|').toStdString(), preferred + "|" + preferred);
  EXPECT_EQ(QString::fromStdU16String(Settings.fontChoice.face).toStdString(), preferred);
  for (std::size_t i = 1; i < pages.size(); ++i) EXPECT_TRUE(pages[i] == pages[0]) << "page " << i << " changed";
}

TEST_F(WindowDialogs, MenuToolbarAndF1ReachTheDialogs) {
  QStringList titles;
  OpenWith(u"DejaVu Serif", [&](QDialog& d) {
    titles << d.windowTitle();
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  for (std::uint16_t command : {CmdFont, CmdAbout, CmdCheckForUpdates}) {
    ASSERT_TRUE(window()->menuAction(command)->isEnabled()) << command;
  }
  QAction* fontButton = nullptr;
  for (QAction* a : window()->findChild<QToolBar*>()->actions()) {
    if (a->text() == window()->menuAction(CmdFont)->text().section('\t', 0, 0).remove('&')) fontButton = a;
  }
  ASSERT_NE(fontButton, nullptr);
  EXPECT_TRUE(fontButton->isEnabled());
  QTest::keyClick(focus(), Qt::Key_F1);  // first, while the window is active
  fontButton->trigger();
  window()->menuAction(CmdAbout)->trigger();
  EXPECT_EQ(titles, (QStringList{"Quenmoor (Hebrew)", "Choose Font", "Quenmoor (Hebrew)"}));
}

}  // namespace
