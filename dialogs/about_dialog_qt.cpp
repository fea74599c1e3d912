#include "dialogs/about_dialog_qt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "dialogs/open_url.h"
#include "platform/draw/colour_contrast.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/ui/template_dialog_qt.h"
#include "resources/dialog_templates.h"
#include "resources/images_qt.h"

AboutDialogState AboutDialogData;

namespace {

// The width and height of a sunken edge, which the link keeps around its text.
constexpr int EdgeWidth = 2;
constexpr int EdgeHeight = 2;
constexpr int MaxLinkTextUnits = 100;

QString LinkText(const platform::TemplateDialog& dialog) {
  return static_cast<platform::OwnerDrawButton*>(dialog.Item(LinkButtonId))
      ->text()
      .left(MaxLinkTextUnits);
}

// The palette's link colour, made readable on the dialog where the desktop's
// (a dark one, say) leaves it too faint.
QColor LinkColour(const QPalette& palette) {
  const QColor link = palette.color(QPalette::Link);
  const QColor window = palette.color(QPalette::Window);
  const platform::ColorRef readable = platform::ReadableOn(
      platform::RGB(link.red(), link.green(), link.blue()), platform::RGB(window.red(), window.green(), window.blue()));
  return QColor(platform::GetRValue(readable), platform::GetGValue(readable), platform::GetBValue(readable));
}

// The link's text at the left, one edge down, clipped to the button; with
// the keyboard focus, the desktop's focus frame around it (no pressed look).
void DrawLinkButton(const platform::TemplateDialog& dialog, QPainter& painter, const QRect& item) {
  QWidget* link = dialog.Item(LinkButtonId);
  const QString text = LinkText(dialog);
  painter.setClipRect(item);
  painter.setPen(LinkColour(dialog.palette()));
  painter.setFont(link->font());
  painter.drawText(QPoint(0, EdgeHeight + painter.fontMetrics().ascent()), text);
  if (link->hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(link);
    focus.rect = item;
    focus.backgroundColor = dialog.palette().color(QPalette::Window);
    link->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, link);
  }
}

// Gives the link its bold underlined font, the hand cursor and the size of
// its text; answers the font made.
std::unique_ptr<QFont> InitAboutDialog(platform::TemplateDialog& dialog) {
  auto* link = static_cast<platform::OwnerDrawButton*>(dialog.Item(LinkButtonId));
  link->setCursor(Qt::PointingHandCursor);
  auto font = std::make_unique<QFont>(link->font());
  font->setUnderline(true);
  font->setWeight(QFont::ExtraBold);
  link->setFont(*font);
  const QFontMetrics metrics(*font);
  const QString text = LinkText(dialog);
  link->resize(metrics.horizontalAdvance(text) + 2 * EdgeWidth, metrics.height() + 2 * EdgeHeight);
  link->show();
  return font;
}

class AboutDialogWindow : public platform::TemplateDialog {
 public:
  explicit AboutDialogWindow(QWidget* owner)
      : TemplateDialog(*FindDialogTemplate(AboutDialogTemplateId), owner,
                       [owner](int id) { return resources::ImagePixmapFor(id, owner); }) {
    auto* link = static_cast<platform::OwnerDrawButton*>(Item(LinkButtonId));
    link->SetPainter([this](QPainter& painter, const QRect& item) {
      DrawLinkButton(*this, painter, item);
    });
    SetCommandHandler([this](int id, int) { AboutDialogProc(id); });
    AboutDialogData.linkFont = InitAboutDialog(*this);
  }

  // The dialog's commands: OK and Cancel end it and release the link font;
  // the link opens the home page and leaves the dialog open.
  void AboutDialogProc(int id) {
    if (id == platform::IDOK || id == platform::IDCANCEL) {
      done(id);
      AboutDialogData.linkFont.reset();
    } else if (id == LinkButtonId) {
      OpenHomePage(Item(LinkButtonId));
    }
  }
};

}  // namespace

int RunAboutDialog(platform::WindowHandle owner) {
  // On the heap: it may go with its owner while open (the run ending under it).
  QPointer<AboutDialogWindow> dialog = new AboutDialogWindow(static_cast<QWidget*>(owner));
  const int result = platform::RunModalDialog(*dialog);
  delete dialog;
  AboutDialogData.linkFont.reset();  // however it ended
  return result;
}
