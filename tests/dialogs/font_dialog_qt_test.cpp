/*
 * Drives the font dialog through its Qt widgets: list picks, radio buttons, Tab and arrow keys,
 * pasting and the ways of closing it. Run opens the dialog on a FontChoice, lets the test's
 * function act on it and end it, and returns the result. Checks inside that function look at the
 * widgets, while checks after Run look at what came back in the choice. The faces come from a
 * fixed catalogue, so the list's entries do not depend on the fonts installed.
 */
#include "dialogs/font_dialog_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "dialogs/font_dialog.h"
#include "platform/base/gdi_types.h"
#include "platform/draw/device_context_qt.h"
#include "platform/ui/dialog_units.h"
#include "font_choice_maker.h"
#include "platform/draw/font_catalogue.h"
#include "platform/ui/modal_dialog_qt.h"
#include "tests/support/qt_application.h"
#include "platform/draw/services.h"
#include "tests/support/scoped_hook.h"

namespace {

// Builds 27 characters in falling order, from base + 26 down to base: 1488 gives U+05EA to U+05D0,
// the Hebrew letters from last to first. U+202D forces left-to-right display, so that Hebrew is
// not reordered on screen, and U+202C ends that override.
QString Sample(int base) {
  QString s(QChar(0x202D));
  for (int u = base + 26; u >= base; --u) s += QChar(u);
  return s + QChar(0x202C);
}

// The letters' height in pixels of the reading view's font at this size in
// points, on an image of the screen as the main window draws on.
int PagePixels(int points) {
  QImage page(8, 8, QImage::Format_RGB32);
  platform::QtDeviceContext dc(&page);
  // A point is 1/72 inch, so 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels.
  return platform::MulDiv(points, dc.GetDeviceCaps(platform::LOGPIXELSY), 72);
}

QTextEdit* SampleOf(QDialog& d) { return d.findChild<QTextEdit*>(QString::number(SampleFieldId)); }

class FontDialogQtTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApplication(); }
  // The flag marks a Hebrew face: picking David CLM has to switch the letter base to 1488.
  ScopedHook<platform::FontCatalogue> catalogue_{&platform::draw::Services::listFontFaces, [] {
                                                   return std::vector<platform::FontFace>{
                                                       {u"DejaVu Sans", false}, {u"David CLM", true},
                                                       {u"DejaVu Serif", false}};
                                                 }};
  ScopedHook<platform::ModalDialogObserver> dialogs_{platform::SetModalDialogObserver, {}};
  // Runs the dialog on choice with act called once it is shown.
  int Run(FontChoice& choice, std::function<void(QDialog&)> act) {
    dialogs_.Replace(std::move(act));
    // A test may delete the owner while the dialog runs. The QPointer is null after that, and the
    // delete below then does nothing.
    QPointer<QWidget> owner = new QWidget;
    const int result = RunFontDialog(owner.data(), &choice);
    delete owner;
    return result;
  }
  template <typename T>
  static T* Control(QDialog& d, int id) {
    // The type has to match as well as the name: a control with this id but of another class gives
    // null.
    return d.findChild<T*>(QString::number(id));
  }
};

TEST_F(FontDialogQtTest, ShowsTemplateAndAppliesUserChoicesAtOk) {
  FontChoice choice = MakeChoice(u"DejaVu Serif", 14, 1488);
  const int result = Run(choice, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Choose Font");
    // The template gives the list's place in dialog units. Mapping them with the dialog font's
    // base units gives the pixels to expect under any font.
    const platform::DialogRect r =
        platform::MapDialogRect({7, 7, 107, 94}, platform::DialogFontBaseUnits());
    auto* faces = Control<QListWidget>(d, FaceListId);
    EXPECT_EQ(faces->geometry(), QRect(r.x, r.y, r.cx, r.cy));
    EXPECT_EQ(Control<QPushButton>(d, 2)->text(), "Cancel");
    EXPECT_EQ(faces->currentItem()->text(), "DejaVu Serif");
    EXPECT_EQ(Control<QListWidget>(d, SizeListId)->currentItem()->text(), "14");
    auto* sample = Control<QTextEdit>(d, SampleFieldId);
    EXPECT_EQ(sample->toPlainText(), Sample(1488));
    // AlignAbsolute keeps right meaning the right-hand side; without it Qt mirrors the alignment
    // in a right-to-left layout.
    EXPECT_EQ(sample->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight | Qt::AlignAbsolute);
    EXPECT_EQ(sample->font().family(), "DejaVu Serif");
    // QFontInfo reports the font actually in use, where font() would only repeat what was asked
    // for.
    EXPECT_EQ(QFontInfo(sample->font()).pixelSize(), PagePixels(14));  // as big as the page shows it

    QTest::mouseClick(Control<QRadioButton>(d, Base224ButtonId), Qt::LeftButton);
    EXPECT_EQ(sample->toPlainText(), Sample(224));
    EXPECT_TRUE(Control<QRadioButton>(d, Base224ButtonId)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(d, Base1488ButtonId)->isChecked());
    // A new size must rebuild the sample font without losing the face.
    Control<QListWidget>(d, SizeListId)->setCurrentRow(0);  // "10"
    EXPECT_EQ(sample->font().family(), "DejaVu Serif");
    QTest::mouseClick(Control<QPushButton>(d, 1), Qt::LeftButton);
  });
  EXPECT_EQ(result, 1);
  // The face was never touched and comes back as stored, while size and base carry the two picks
  // made above.
  EXPECT_EQ(std::u16string(choice.face), u"DejaVu Serif");
  EXPECT_EQ(choice.size, 10);
  EXPECT_EQ(choice.letterBase, 224);
}

TEST_F(FontDialogQtTest, HebrewFacePickedInTheListSwitchesTheBase) {
  FontChoice choice = MakeChoice(u"DejaVu Sans", 12, 224);
  const int result = Run(choice, [](QDialog& d) {
    auto* faces = Control<QListWidget>(d, FaceListId);
    const auto found = faces->findItems("David CLM", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Item views take mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates, so the click has to go there and not to the list itself.
    QTest::mouseClick(faces->viewport(), Qt::LeftButton, {},
                      faces->visualItemRect(found[0]).center());
    // The stored base was 224. The flag on the picked face alone moves the check to 1488 and
    // refills the sample, with no radio button clicked.
    EXPECT_TRUE(Control<QRadioButton>(d, Base1488ButtonId)->isChecked());
    EXPECT_EQ(Control<QTextEdit>(d, SampleFieldId)->toPlainText(), Sample(1488));
    QTest::keyClick(&d, Qt::Key_Return);  // Enter outside a push button means OK
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::u16string(choice.face), u"David CLM");
  EXPECT_EQ(choice.letterBase, 1488);
}

// A stored face the machine no longer has: the list opens with nothing
// selected, and taking the focus does not choose its first entry.
TEST_F(FontDialogQtTest, OkKeepsAFaceTheListDoesNotShow) {
  FontChoice choice = MakeChoice(u"Quartz", 12, 1488);
  const int result = Run(choice, [](QDialog& d) {
    // Quartz is not in the catalogue. With no row selected OK has no face to take from the list,
    // so the stored name must survive.
    EXPECT_TRUE(Control<QListWidget>(d, FaceListId)->selectedItems().isEmpty());
    QTest::keyClick(&d, Qt::Key_Return);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::u16string(choice.face), u"Quartz");
}

// The letter-base buttons are one group: Tab reaches it at the checked
// button, the arrows move inside it (and check, as automatic buttons do),
// and Tab leaves it for OK.
TEST_F(FontDialogQtTest, TabEntersTheLetterBaseButtonsAndTheArrowsMoveInside) {
  FontChoice choice = MakeChoice(u"DejaVu Serif", 12, 1488);
  const int result = Run(choice, [](QDialog& d) {
    d.activateWindow();
    // Until the window is active QApplication::focusWidget() may be null, and press() sends its
    // keys there.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Sends the key to whichever widget has the focus and returns the one that has it afterwards,
    // so each check below also depends on the steps before it.
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
      QTest::keyClick(QApplication::focusWidget(), key, modifiers);
      return QApplication::focusWidget();
    };
    auto* radio224 = Control<QRadioButton>(d, Base224ButtonId);
    auto* radio1488 = Control<QRadioButton>(d, Base1488ButtonId);
    EXPECT_EQ(QApplication::focusWidget(), Control<QListWidget>(d, FaceListId));
    EXPECT_EQ(press(Qt::Key_Tab), Control<QListWidget>(d, SizeListId));
    EXPECT_EQ(press(Qt::Key_Tab), SampleOf(d));
    // Tab lands on the button for 1488 because it is the checked one, matching the stored base.
    EXPECT_EQ(press(Qt::Key_Tab), radio1488);
    EXPECT_EQ(press(Qt::Key_Up), radio224);
    EXPECT_TRUE(radio224->isChecked());
    EXPECT_FALSE(radio1488->isChecked());
    EXPECT_EQ(SampleOf(d)->toPlainText(), Sample(224));
    EXPECT_EQ(press(Qt::Key_Tab), Control<QPushButton>(d, 1));
    // Going back from OK enters the group at 224, which the arrow key has checked meanwhile, and
    // not at the button where Tab first came in.
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), radio224);
    EXPECT_EQ(press(Qt::Key_Down), radio1488);
    // Leaving backwards skips the other radio button, as the group is a single stop in both
    // directions.
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), SampleOf(d));
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(result, 2);
}

// Something done to the open dialog, by name.
struct DialogCase {
  const char* name;
  std::function<void(QDialog&)> act;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

// The two aliases below let one fixture class serve two test suites, each with its own list of
// cases.
class FontDialogCaseTest : public FontDialogQtTest, public ::testing::WithParamInterface<DialogCase> {};
using FontDialogEndTest = FontDialogCaseTest;
using FontDialogPasteTest = FontDialogCaseTest;

TEST_P(FontDialogEndTest, CancelsWithoutChangingTheChoice) {
  FontChoice choice = MakeChoice(u"DejaVu Sans", 12, 0);
  const int result = Run(choice, [](QDialog& d) {
    Control<QListWidget>(d, FaceListId)->setCurrentRow(1);
    // Row 5 is size 18, counting 10, 11, 12, 14, 16, 18 from row 0. It gives the cancel something
    // to discard, as the size must still be 12 afterwards.
    Control<QListWidget>(d, SizeListId)->setCurrentRow(5);
    GetParam().act(d);
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(std::u16string(choice.face), u"DejaVu Sans");
  EXPECT_EQ(choice.size, 12);
  EXPECT_EQ(choice.letterBase, 1488);  // 0 became 1488 at opening
  // The face list and sample font live in shared data, so every way of ending has to release them,
  // even when the owner is destroyed.
  EXPECT_EQ(FontDialogData.faces.first, nullptr);
  EXPECT_FALSE(FontDialogData.sampleFont.has_value());
}

// Deleting the owner counts as a cancel here, with the same result of 2 as the button, Escape and
// the close box.
INSTANTIATE_TEST_SUITE_P(
    Ends, FontDialogEndTest,
    ::testing::Values(
        DialogCase{"CancelButton",
                   [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("2"), Qt::LeftButton); }},
        DialogCase{"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        DialogCase{"CloseBox", [](QDialog& d) { d.close(); }},
        DialogCase{"OwnerGoes", [](QDialog& d) { delete d.parentWidget(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Pasting into the sample: nothing the clipboard holds (not even nothing)
// upsets the field, and text goes in as it would into any field.
TEST_P(FontDialogPasteTest, EmptyClipboardLeavesTheSampleAndTextGoesIn) {
  FontChoice choice = MakeChoice(u"DejaVu Sans", 12, 1488);
  const int result = Run(choice, [](QDialog& d) {
    QTextEdit* sample = SampleOf(d);
    sample->setFocus();
    // An empty clipboard as the X server shows one: data in no format.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    // This paste has no text to insert, and the sample must come through it unchanged.
    GetParam().act(d);
    EXPECT_EQ(sample->toPlainText(), Sample(1488));
    QGuiApplication::clipboard()->setText("xyz");
    // Puts the cursor behind the sample, so that the pasted text ends the field and endsWith() can
    // find it.
    sample->moveCursor(QTextCursor::End);
    GetParam().act(d);
    EXPECT_TRUE(sample->toPlainText().endsWith("xyz")) << sample->toPlainText().toStdString();
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(result, 2);
}

// The first two cases go through the field's key handling, while the third calls paste() directly.
INSTANTIATE_TEST_SUITE_P(
    Pastes, FontDialogPasteTest,
    ::testing::Values(
        DialogCase{"CtrlV", [](QDialog& d) { QTest::keyClick(SampleOf(d), Qt::Key_V, Qt::ControlModifier); }},
        DialogCase{"ShiftInsert",
                   [](QDialog& d) { QTest::keyClick(SampleOf(d), Qt::Key_Insert, Qt::ShiftModifier); }},
        DialogCase{"MenuPaste", [](QDialog& d) { SampleOf(d)->paste(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
