// Template dialogs that host controls of the program's own and a drawing
// surface as their client area, and the window operations on a dialog.
#include "platform/ui/template_dialog_qt.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "platform/draw/device_context.h"
#include "platform/ui/drawing_surface_qt.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/draw/paint_objects.h"
#include "platform/ui/window_ops.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_windows.h"
#include "tests/support/scoped_hook.h"

namespace {

using platform::ControlClass;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::TemplateDialog;

constexpr std::uint32_t Child = platform::WS_CHILD | platform::WS_VISIBLE;

class TemplateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TwoScreenTestApplication();
  }
  // As members, both hooks are in place before SetUp runs. The observer starts empty; a test that
  // runs a modal dialog puts its own in with Replace and drives the dialog from there.
  ScopedHook<platform::ui::Services> windows_{QtWindowsOverServicesInForce()};
  ScopedHook<platform::ModalDialogObserver> dialogs_{platform::SetModalDialogObserver, {}};
};

// A field of ours that shows how its factory was called.
class MarkedField : public QLineEdit {
 public:
  // The added words can only come from this constructor, so finding them in the field proves that
  // the factory ran and was handed the control's own template.
  MarkedField(TemplateDialog& dialog, const ControlTemplate& control)
      : QLineEdit(QString::fromUtf16(control.text) + " from its template", &dialog) {}
};

TEST_F(TemplateDialogTest, ACustomClassIsMadeByItsRegisteredFactoryAndReportsClicksInItsOwnPixels) {
  // Registering a class returns the factory it had before. Both are kept and put back at the end,
  // because the registration does not end with the dialog.
  const platform::ControlFactory previousPicture =
      platform::RegisterControlClass("TestPicture", platform::MakeClickablePicture);
  const platform::ControlFactory previousField = platform::RegisterControlClass(
      "TestField", [](TemplateDialog& dialog, const ControlTemplate& control) -> QWidget* {
        return new MarkedField(dialog, control);
      });
  // One row for each way a custom class can go: a factory of the test's own, the platform's
  // clickable picture with picture number 119, and a class name without a factory.
  const ControlTemplate controls[] = {
      {1013, ControlClass::Custom, u"Pattern", Child | platform::WS_TABSTOP, {7, 21, 120, 14}, 0, "TestField"},
      {1020, ControlClass::Custom, u"", Child, {20, 40, 60, 30}, 119, "TestPicture"},
      {1030, ControlClass::Custom, u"", Child, {7, 80, 10, 10}, 0, "NobodyRegisteredThis"},
  };
  const DialogTemplate dialogTemplate{1, platform::WS_POPUP | platform::WS_CAPTION, 0, 140, 100, u"Test",
                                      controls};
  std::vector<int> pictures;
  // The dialog asks this callback for pictures by number. Recording the numbers shows that 119 was
  // asked for once and that the other two controls asked for nothing.
  TemplateDialog dialog(dialogTemplate, nullptr, [&pictures](int id) {
    pictures.push_back(id);
    QPixmap picture(50, 40);
    picture.fill(Qt::black);
    return picture;
  });
  std::vector<std::string> clicks;
  dialog.SetClickHandler([&clicks](int id, int x, int y) {
    clicks.push_back(std::to_string(id) + " at " + std::to_string(x) + "," + std::to_string(y));
  });

  auto* field = dynamic_cast<MarkedField*>(dialog.Item(1013));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "Pattern from its template");
  EXPECT_EQ(field->objectName(), "1013");
  EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);  // a tab stop
  // Template rectangles are in dialog units, whose size in pixels depends on the font, so the
  // expected geometry is worked out here and not written as fixed numbers.
  const platform::DialogRect r = platform::MapDialogRect({7, 21, 120, 14}, platform::DialogFontBaseUnits());
  EXPECT_EQ(field->geometry(), QRect(r.x, r.y, r.cx, r.cy));

  auto* picture = qobject_cast<QLabel*>(dialog.Item(1020));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(pictures, std::vector<int>{119});
  EXPECT_EQ(picture->size(), QSize(50, 40));  // a picture takes its picture's size
  EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);

  ASSERT_NE(dialog.Item(1030), nullptr);  // an unknown class leaves an empty place, not a broken dialog
  // The control of the unknown class is counted too, so positions in Controls() still match the
  // rows of the template.
  EXPECT_EQ(dialog.Controls().size(), 3u);

  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The focus is put in the field first; otherwise the last check could not tell whether the
  // clicks on the picture had moved it.
  field->setFocus();
  // The point lies within the 50 by 40 picture and is reported as it is, not shifted by the
  // picture's place in the dialog. The right click that follows must add no entry.
  QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(17, 26));
  QTest::mouseClick(picture, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(clicks, std::vector<std::string>{"1020 at 17,26"});
  EXPECT_EQ(QApplication::focusWidget(), field);  // the click left the focus in the field

  platform::RegisterControlClass("TestPicture", previousPicture);
  platform::RegisterControlClass("TestField", previousField);
}

constexpr DialogTemplate SurfaceDialog{
    2, platform::WS_POPUP | platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_THICKFRAME, 0, 200, 150,
    u"Outline", {}, platform::DialogClient::Surface};

// The dialog's logic as a chooser's would be: it paints on the dialog's
// device context at each size and hears clicks and keys.
struct SurfaceLogic {
  // The handlers keep this object's address and a reference to the dialog, so the object must stay
  // in place for as long as the dialog can send it events.
  explicit SurfaceLogic(TemplateDialog& dialog) {
    platform::SurfaceHandlers on;
    // Fills only the upper left quarter of the new size, which lets a test tell painted pixels
    // from untouched ones. The brush and the device context are both given back before the handler
    // returns.
    on.size = [this, &dialog](int width, int height) {
      sizes.push_back(std::to_string(width) + "x" + std::to_string(height));
      platform::DeviceContext* dc = platform::GetDC(&dialog);
      platform::PaintHandle navy = platform::CreateSolidBrush(platform::RGB(0, 0, 128));
      dc->FillRect({0, 0, width / 2, height / 2}, navy);
      platform::DeleteObject(navy);
      platform::ReleaseDC(&dialog, dc);
    };
    on.leftButtonDown = [this](std::uint16_t x, std::uint16_t y) {
      clicks.push_back(std::to_string(x) + "," + std::to_string(y));
    };
    // The answer says whether the key was used up. Each key is noted before that, so Enter shows
    // up in keys although it is passed on.
    on.keyDown = [this](int key) {
      keys.push_back(key);
      return key != 0x0D;  // Enter goes on to the dialog
    };
    dialog.Surface()->SetHandlers(std::move(on));
    // Ends the dialog with the command's number as its result, so RunModalDialog returns the same
    // number that commands records: 1 for Enter, 2 for Escape.
    dialog.SetCommandHandler([this, &dialog](int id, int) {
      commands.push_back(id);
      dialog.done(id);
    });
  }
  std::vector<std::string> sizes, clicks;
  std::vector<int> keys, commands;
};

TEST_F(TemplateDialogTest, TextStaticsAlignAsTheirStyleSays) {
  const ControlTemplate controls[] = {
      {1, ControlClass::Static, u"Centred", Child | platform::SS_CENTER, {7, 7, 120, 8}, 0},
      {2, ControlClass::Static, u"Left", Child, {7, 20, 120, 8}, 0},
  };
  const DialogTemplate dialogTemplate{1, platform::WS_POPUP | platform::WS_CAPTION, 0, 140, 40, u"Test", controls};
  TemplateDialog dialog(dialogTemplate, nullptr);
  // An alignment also holds a vertical part; the mask leaves just the horizontal one to compare.
  EXPECT_EQ(qobject_cast<QLabel*>(dialog.Item(1))->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(qobject_cast<QLabel*>(dialog.Item(2))->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(TemplateDialogTest, ASurfaceClientAreaIsPaintedByTheDialogsLogicAndTakesItsInput) {
  TemplateDialog dialog(SurfaceDialog, nullptr);
  ASSERT_NE(dialog.Surface(), nullptr);
  // Attached before the dialog is shown, so that its first size is heard and painted.
  SurfaceLogic logic(dialog);
  EXPECT_LT(dialog.minimumWidth(), dialog.maximumWidth());  // the user can resize it

  // Runs while the dialog is up inside RunModalDialog. The Return key comes last because it ends
  // the dialog.
  dialogs_.Replace([&logic](QDialog& shown) {
    auto& d = static_cast<TemplateDialog&>(shown);
    QWidget* client = d.Surface()->Client();
    ASSERT_FALSE(logic.sizes.empty());
    const platform::Rect r = platform::GetClientRect(&d);
    EXPECT_EQ(r, (platform::Rect{0, 0, client->width(), client->height()}));
    EXPECT_EQ(logic.sizes.back(), std::to_string(r.right) + "x" + std::to_string(r.bottom));
    const QImage shownImage = client->grab().toImage();
    // The first pixel lies in the quarter that the size handler filled, the second in the opposite
    // corner, which it left white.
    EXPECT_EQ(shownImage.pixel(2, 2), qRgb(0, 0, 128));
    EXPECT_EQ(shownImage.pixel(r.right - 2, r.bottom - 2), qRgb(255, 255, 255));

    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(25, 35));
    QTest::keyClick(client, Qt::Key_PageDown);
    EXPECT_EQ(logic.clicks, std::vector<std::string>{"25,35"});
    // Neither the click nor Page Down may have become a command, so the single 1 found afterwards
    // comes from Return alone.
    EXPECT_TRUE(logic.commands.empty());
    QTest::keyClick(client, Qt::Key_Return);  // not taken: the dialog's OK
  });
  EXPECT_EQ(platform::RunModalDialog(dialog), 1);
  EXPECT_EQ(logic.keys, (std::vector<int>{0x22, 0x0D}));
  EXPECT_EQ(logic.commands, std::vector<int>{1});
}

// The logic's keyDown answers true for every key but Enter, yet Escape must still end the dialog
// with 2.
TEST_F(TemplateDialogTest, EscapeFromASurfaceIsTheDialogsCancel) {
  TemplateDialog dialog(SurfaceDialog, nullptr);
  SurfaceLogic logic(dialog);
  dialogs_.Replace([](QDialog& shown) {
    QTest::keyClick(static_cast<TemplateDialog&>(shown).Surface()->Client(), Qt::Key_Escape);
  });
  EXPECT_EQ(platform::RunModalDialog(dialog), 2);
  EXPECT_EQ(logic.commands, std::vector<int>{2});
}

TEST_F(TemplateDialogTest, WindowOperationsOnADialogHandle) {
  TemplateDialog dialog(SurfaceDialog, nullptr);
  SurfaceLogic logic(dialog);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  platform::DrawingSurface* surface = dialog.Surface();

  // Drawing through the window operations and through the surface must reach the same device
  // context, so the dialog's handle gives the surface's own.
  EXPECT_EQ(platform::GetDC(&dialog), surface->GetDC());
  EXPECT_EQ(platform::GetMenu(&dialog), nullptr);

  // Placed by its outer rectangle (the frame included), and laid out again
  // for the client size inside it.
  platform::MoveWindow(&dialog, 100, 50, 360, 240, false);
  // MoveWindow takes a position and a size, GetRect gives edges: 100 + 360 = 460 and 50 + 240 =
  // 290. The test waits because the window may take its new place only after further events.
  ASSERT_TRUE(QTest::qWaitFor([&] { return platform::GetRect(&dialog) == platform::Rect{100, 50, 460, 290}; }));
  // In Qt a widget's width and height leave out the window frame, so this is the size the logic
  // should have been told, not 360x240.
  const std::string inside = std::to_string(dialog.width()) + "x" + std::to_string(dialog.height());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !logic.sizes.empty() && logic.sizes.back() == inside; }));

  // The window's own scroll bar appears with a range, beside the client area.
  const int barWidth = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
  // With a width of zero the later check on the client rectangle would pass without any bar.
  EXPECT_GT(barWidth, 0);
  // The first number is the end of the range, the second the position.
  platform::SetScrollRange(&dialog, 9, 4);
  EXPECT_EQ(platform::GetScrollPosition(&dialog), 4);
  EXPECT_EQ(surface->ScrollBar()->maximum(), 9);
  // The bar takes its width from the client area: the right edge moves in by barWidth while the
  // dialog stays as wide as it was.
  ASSERT_TRUE(QTest::qWaitFor([&] { return platform::GetClientRect(&dialog).right == dialog.width() - barWidth; }));
  EXPECT_TRUE(surface->ScrollBar()->isVisible());

  // Invalidated, it is painted by the logic's paint handler at the next paint.
  int paints = 0;
  // These handlers replace those of SurfaceLogic, so from here on the logic hears nothing more and
  // just the paints are counted.
  platform::SurfaceHandlers on;
  on.paint = [&paints] { ++paints; };
  surface->SetHandlers(std::move(on));
  // This only asks for a paint; the handler runs once events are handled, hence the wait.
  platform::InvalidateRect(&dialog, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return paints == 1; }));
}

}  // namespace

namespace {

// A screen reader names a control by the text static before it, as a
// person reads the dialog; a picture or another static names nothing.
TEST_F(TemplateDialogTest, ControlsAreNamedByTheTextStaticBeforeThem) {
  // The order of the rows is what counts here: the edit follows a text static, the list box
  // follows a picture. The four statics share the number -1, so they can't be told apart by it.
  const ControlTemplate controls[] = {
      {-1, ControlClass::Static, u"&Pattern:", Child, {7, 7, 40, 8}, 0},
      {1013, ControlClass::Edit, u"", Child | platform::WS_TABSTOP, {50, 7, 80, 12}, 0},
      {-1, ControlClass::Static, u"", Child | platform::SS_BITMAP, {7, 30, 20, 20}, 119},
      {1014, ControlClass::ListBox, u"", Child, {50, 30, 80, 40}, 0},
      {-1, ControlClass::Static, u"Note", Child, {7, 80, 40, 8}, 0},
      {-1, ControlClass::Static, u"More", Child, {50, 80, 40, 8}, 0},
      {1, ControlClass::Button, u"OK", Child | platform::WS_TABSTOP, {7, 90, 40, 14}, 0},
  };
  const DialogTemplate dialogTemplate{1, platform::WS_POPUP | platform::WS_CAPTION, 0, 140, 110, u"Test",
                                      controls};
  TemplateDialog dialog(dialogTemplate, nullptr, [](int) {
    QPixmap picture(20, 20);
    picture.fill(Qt::black);
    return picture;
  });
  // A widget without an accessible object gives "(none)", which keeps that case apart from a
  // control whose name is empty.
  const auto nameOf = [](QWidget* widget) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
    return object ? object->text(QAccessible::Name) : QString("(none)");
  };
  // The & that marks the shortcut letter in the static's text is not part of the name.
  EXPECT_EQ(nameOf(dialog.Item(1013)), "Pattern:");
  // The picture stands between "&Pattern:" and the list box. It gives no name itself, and the
  // earlier text must not reach past it.
  EXPECT_EQ(nameOf(dialog.Item(1014)), "");
  // Fetched by its position, the sixth row of the template. "Note" comes right before it but must
  // not become its name.
  EXPECT_EQ(nameOf(dialog.Controls()[5]), "More");  // a static is named by its own text
  EXPECT_EQ(nameOf(dialog.Item(1)), "OK");
}

}  // namespace
