// The Search dialog offscreen: keys and clicks reach the Hebrew field, the
// field shows stored order, Enter searches and a miss keeps it open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>
#include <memory>

#include "book/book_resources.h"
#include "platform/draw/device_context_qt.h"
#include "content/content_blob.h"
#include "platform/ui/key_state.h"
#include "platform/ui/virtual_keys.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "search/search_dialog.h"
#include "search/search_dialog_qt.h"
#include "search/search_field_qt.h"
#include "platform/draw/colour_contrast.h"
#include "tests/search/book_view_fixture.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/view/page_schemes.h"
#include "resources/images_qt.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// The dialog's picture: the keyboard.
QLabel* KeyboardPicture(QDialog& dialog) {
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (!label->pixmap().isNull()) return label;
  return nullptr;
}

class SearchDialogQtTest : public BookViewTest {
 protected:
  void SetUp() override {
    // Two screens, so that a case can open the dialog on the finer one
    // while the others stay on the plain one, all in one process.
    TwoScreenTestApplication();
    RegisterSearchControls();
    platform::ResetKeyState();
    BookViewTest::SetUp();
  }

  // Opens the dialog and runs act on it once it is on screen; the dialog's
  // result.
  int Run(std::function<void(QDialog&, SearchFieldQt&)> act, QWidget* owner = nullptr) {
    dialogs_.Replace([act](QDialog& dialog) {
      auto* field = dynamic_cast<SearchFieldQt*>(dialog.findChild<QWidget*>(QString::number(SearchFieldId)));
      ASSERT_NE(field, nullptr);
      dialog.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      act(dialog, *field);
      if (dialog.isVisible()) dialog.done(2);
    });
    return RunSearchDialog(owner);
  }
  ScopedHook<platform::ModalDialogObserver> dialogs_{platform::SetModalDialogObserver, {}};
};

TEST_F(SearchDialogQtTest, TypedKeysGiveHebrewRightToLeft) {
  Run([](QDialog&, SearchFieldQt& field) {
    EXPECT_TRUE(field.hasFocus());
    QTest::keyClicks(&field, "thk");
    EXPECT_EQ(field.Field().text, u"\u05DC\u05D9\u05D0");
    EXPECT_EQ(field.Field().caret, 0);
    QTest::keyClick(&field, Qt::Key_Backspace);  // right of the caret: the last one typed
    EXPECT_EQ(field.Field().text, u"\u05D9\u05D0");
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.Field().text, u"\u05DC\u05D9\u05D0");
  });
}

// A key as a desktop sends it: its position (X keycode) and the text the
// desktop's layout gives it.
void PressKey(QWidget& field, std::uint32_t keycode, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
  QKeyEvent press(QEvent::KeyPress, 0, modifiers, keycode, 0, 0, text);
  QApplication::sendEvent(&field, &press);
}

struct LayoutKeysCase {
  const char* name;
  std::vector<QString> texts;  // what the layout types on the keys below
};

class LayoutKeysTest : public SearchDialogQtTest, public ::testing::WithParamInterface<LayoutKeysCase> {};

// The keys where a US keyboard has t, w, /, ', comma, period and, shifted,
// slash: the Israeli layout's letters and signs on them, whichever layout
// the desktop has chosen.
TEST_P(LayoutKeysTest, KeysTypeByTheirPosition) {
  const std::vector<std::uint32_t> keycodes = {28, 25, 61, 48, 59, 60, 61};
  Settings.fontChoice.letterBase = 224;
  Run([&](QDialog&, SearchFieldQt& field) {
    for (std::size_t i = 0; i < keycodes.size(); ++i)
      PressKey(field, keycodes[i], GetParam().texts[i], i + 1 == keycodes.size() ? Qt::ShiftModifier : Qt::NoModifier);
    // Right to left: the last key typed stands first.
    EXPECT_EQ(field.Field().text, u"?\u00F5\u00FA,.'\u00E0");
    // Scroll Lock on: as the desktop types it.
    SetEditText(&field.Field(), u"");
    platform::NoteKeyDown(platform::VK_SCROLL);
    platform::NoteKeyUp(platform::VK_SCROLL);
    PressKey(field, 61, GetParam().texts[2]);
    EXPECT_EQ(field.Field().text, GetParam().texts[2].toStdU16String());
  });
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutKeysTest,
    ::testing::Values(LayoutKeysCase{"Latin", {"t", "w", "/", "'", ",", ".", "?"}},
                      LayoutKeysCase{"Hebrew", {u"\u05D0"_qs, "'", ".", ",", u"\u05EA"_qs, u"\u05E5"_qs, "?"}},
                      LayoutKeysCase{"Cyrillic", {u"\u0435"_qs, u"\u0446"_qs, ".", u"\u044D"_qs, u"\u0431"_qs,
                                                  u"\u044E"_qs, ","}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Hebrew letter that comes as text without a key position (an input
// method) is that letter, in every letter base.
TEST_F(SearchDialogQtTest, HebrewLetterAsTextIsThatLetter) {
  Settings.fontChoice.letterBase = 224;
  Run([](QDialog&, SearchFieldQt& field) {
    PressKey(field, 0, u"\u05E9"_qs);
    EXPECT_EQ(field.Field().text, u"\u00F9");
  });
}

TEST_F(SearchDialogQtTest, ShowsStoredOrderLeftToRight) {
  Run([](QDialog&, SearchFieldQt& field) {
    QTest::keyClicks(&field, "thk");
    // Stored order on screen: each boundary right of the one before, and
    // the text ends at the field's right (the letters stand as stored).
    EXPECT_LT(field.BoundaryX(0), field.BoundaryX(1));
    EXPECT_LT(field.BoundaryX(1), field.BoundaryX(2));
    EXPECT_LT(field.BoundaryX(2), field.BoundaryX(3));
    EXPECT_LE(field.BoundaryX(3), field.width());
    EXPECT_EQ(field.PositionAt(field.BoundaryX(1) + 1), 1);
  });
}

TEST_F(SearchDialogQtTest, KeyboardPictureTypesItsCells) {
  Run([](QDialog& dialog, SearchFieldQt& field) {
    QLabel* picture = KeyboardPicture(dialog);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(154, 95));
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(150, 3));   // alef
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(60, 85));   // space
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(10, 85));   // nothing
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 60));    // tav
    EXPECT_EQ(field.Field().text, u"\u05EA \u05D0");
    EXPECT_TRUE(field.hasFocus());
  });
}

// On a screen at twice the pixel ratio the keyboard shows its twice-size
// drawing at the same logical size, and its cells are where they were.
class SearchDialogAtTwiceRatio : public SearchDialogQtTest {
 protected:
  void SetUp() override {
    SearchDialogQtTest::SetUp();
    QScreen* fine = ScreenAtRatio(2);
    ASSERT_NE(fine, nullptr);
    owner = std::make_unique<QWidget>();
    owner->setScreen(fine);
    owner->setGeometry(QRect(fine->geometry().topLeft() + QPoint(50, 50), QSize(400, 300)));
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
    ASSERT_EQ(owner->devicePixelRatioF(), 2.0);
  }
  std::unique_ptr<QWidget> owner;  // made once the application is
};

TEST_F(SearchDialogAtTwiceRatio, KeyboardIsSharpAndTypesTheSameCells) {
  Run([](QDialog& dialog, SearchFieldQt& field) {
    QLabel* picture = KeyboardPicture(dialog);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(154, 95));
    EXPECT_EQ(picture->pixmap().size(), QSize(308, 190));
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(150, 3));  // alef
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 60));   // tav
    EXPECT_EQ(field.Field().text, u"\u05EA\u05D0");
  }, owner.get());
}

TEST_F(SearchDialogQtTest, EnterWithAnEmptyFieldClosesAndClearsThePattern) {
  std::strcpy(reinterpret_cast<char*>(Settings.searchPattern), "a");
  const int result = Run([](QDialog& dialog, SearchFieldQt& field) {
    QTest::keyClick(&field, Qt::Key_Delete, Qt::ShiftModifier);  // cut the selected pattern
    EXPECT_TRUE(field.Field().text.empty());
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Settings.searchPattern[0], 0);
  EXPECT_TRUE(messages.requests.empty());
}

TEST_F(SearchDialogQtTest, MissKeepsTheDialogOpenWithItsTextSelected) {
  const int result = Run([this](QDialog& dialog, SearchFieldQt& field) {
    QTest::keyClicks(&field, "#%#");
    QTest::keyClick(&field, Qt::Key_Return);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].owner, &dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(GetEditSelection(field.Field()).start, 0);
    EXPECT_EQ(GetEditSelection(field.Field()).end, 3);
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(result, 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(Settings.searchPattern), "#%#");
}

TEST_F(SearchDialogQtTest, HitClosesAndShowsTheMatch) {
  const int result = Run([](QDialog&, SearchFieldQt& field) {
    QTest::keyClicks(&field, "t");
    QTest::keyClick(&field, Qt::Key_Return);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(view->text[view->highlightStart], 'a');
}

// The rows of an image that hold something other than the background.
struct Ink {
  int top = -1, bottom = -1;  // bottom exclusive; -1: none
};
Ink InkOf(const QImage& image, QRgb background) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == background) continue;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y + 1;
      break;
    }
  }
  return ink;
}

// The letters' ink height when drawn at pixels (an em in device pixels)
// through the program's own device context.
int InkHeightAt(int pixels, const std::u16string& text) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::QtDeviceContext dc(&image);
    platform::FontRequest request;
    request.height = -pixels;
    platform::FontObject* font = dc.CreateFontIndirect(request);
    platform::FontObject* old = dc.SelectObject(font);
    dc.SetBkMode(platform::TRANSPARENT);
    dc.DrawText(text.data(), static_cast<int>(text.size()), {0, 0, 400, 200}, platform::DT_LEFT | platform::DT_SINGLELINE);
    dc.SelectObject(old);
    dc.DeleteObject(font);
    dc.Flush();
  }
  const Ink ink = InkOf(image, QColor(Qt::white).rgb());
  return ink.bottom - ink.top;
}

struct FieldSizeCase {
  const char* name;
  int viewPoints;
};

class SearchFieldSizeTest : public SearchDialogQtTest, public ::testing::WithParamInterface<FieldSizeCase> {};

// The field shows its letters at the main view's size, but never smaller
// than the dialog's own text nor taller than the field, which keeps the
// size its template gives it.
TEST_P(SearchFieldSizeTest, LettersAreReadableAndFitTheField) {
  view->font.size = GetParam().viewPoints;
  const std::u16string letters = u"\u05DC\u05D9\u05D0\u05E7";  // lamed rises, qof descends
  Run([&](QDialog& dialog, SearchFieldQt& field) {
    const QRect box = field.geometry();
    SetEditText(&field.Field(), letters);
    field.clearFocus();
    field.repaint();
    const Ink ink = InkOf(field.DrawnImage(), field.palette().color(QPalette::Base).rgb());
    ASSERT_GE(ink.top, 0) << "the letters are drawn";
    const int height = ink.bottom - ink.top;
    const int viewPixels = GetParam().viewPoints * field.logicalDpiY() / 72;
    const int wanted = std::max(viewPixels, QFontInfo(dialog.font()).pixelSize());
    if (InkHeightAt(wanted, letters) + 6 <= box.height()) {
      EXPECT_GE(height, InkHeightAt(wanted, letters) - 1) << "at least the view's and the dialog's size";
    } else {
      EXPECT_GE(height, box.height() / 2) << "as tall as the field allows";
    }
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.bottom, box.height()) << "inside the field";
    EXPECT_EQ(field.geometry(), box);
  });
}

INSTANTIATE_TEST_SUITE_P(Sizes, SearchFieldSizeTest,
                         ::testing::Values(FieldSizeCase{"TinyView", 4}, FieldSizeCase{"ReadingSize", 14},
                                           FieldSizeCase{"LargeView", 24}, FieldSizeCase{"HugeView", 96}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class SearchDialogSchemeTest : public SearchDialogQtTest, public ::testing::WithParamInterface<SchemeCase> {};

// Over a page in each scheme the field and the keyboard picture read from
// their pixels: their backgrounds as the page colours give them (Day's: the
// desktop's field and the picture as drawn), the letters and the keys' ink
// at least 4.5:1 on them.
TEST_P(SearchDialogSchemeTest, TheFieldAndTheKeyboardTakeThePageColours) {
  const PageColours& colours = SchemeColours(GetParam().scheme);
  const bool day = GetParam().scheme == PageScheme::Day;
  view->colours = colours;
  Run([&colours, day](QDialog& dialog, SearchFieldQt& field) {
    QTest::keyClicks(&field, "thk");
    QTest::keyClick(&field, Qt::Key_End);  // no selection: the letters in the field's own colours
    const QImage shot = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const platform::ColorRef back = ColourAt(shot, shot.width() / 8, shot.height() / 2);
    if (day) {
      EXPECT_EQ(field.palette(), dialog.palette()) << "the desktop's";
    } else {
      EXPECT_EQ(back, colours.fieldBack);
    }
    // The letters' columns, inside the frame.
    const QRect letters(QPoint(field.BoundaryX(0), 3), QPoint(field.BoundaryX(3) - 1, shot.height() - 4));
    EXPECT_GE(platform::ContrastRatio(InkOn(shot, letters, back), back), platform::ReadableContrast);

    QLabel* keyboard = KeyboardPicture(dialog);
    ASSERT_NE(keyboard, nullptr);
    const QImage keys = keyboard->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    if (day) {
      const QImage drawn = resources::ImagePixmap(KeyboardPictureId, keyboard->pixmap().devicePixelRatio())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(keys, drawn) << "as drawn";
    }
    // The keys' faces in the field's background (the commonest colour of all).
    const platform::ColorRef paper = CommonestBesides(keys, keys.rect(), 0xFFFFFFFF);
    EXPECT_EQ(paper, colours.fieldBack);
    EXPECT_GE(platform::ContrastRatio(InkOn(keys, keys.rect(), paper), paper), platform::ReadableContrast);
  });
}

INSTANTIATE_TEST_SUITE_P(Table, SearchDialogSchemeTest, EveryScheme(), SchemeName);

}  // namespace
