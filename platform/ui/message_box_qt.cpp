#include "platform/ui/message_box_qt.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>
#include <QWidget>

namespace platform {
namespace {

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QString FromUtf16(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Notes Esc and the close box, which the box itself answers as its Cancel
// button: where Cancel means something, a box closed so means neither.
class DismissWatch : public QObject {
 public:
  bool dismissed = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) dismissed = true;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
      dismissed = true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Keeps the box at least as wide as its title bar needs to show the caption
// whole: the window manager draws it in a bold face between the window's
// icon and its buttons, for which the box's own sizing leaves too little.
void FitCaption(QMessageBox& box) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  constexpr int FrameItems = 8;  // the icon, three buttons and the spaces between, in text heights
  const int width = metrics.horizontalAdvance(box.windowTitle()) + FrameItems * metrics.height();
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
}

}  // namespace

int ShowQtMessageBox(const MessageBoxRequest& request) {
  QMessageBox box(IconOf(request.flags), FromUtf16(request.caption.value_or(u"Error")),
                  FromUtf16(request.text), QMessageBox::NoButton,
                  static_cast<QWidget*>(request.owner));
  switch (request.flags & 0xF) {
    case MB_OKCANCEL:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MB_YESNO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MB_YESNOCANCEL:
      // Esc and the close box end it through Cancel; the watch tells them apart.
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case MB_RETRYCANCEL:
      box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  FitCaption(box);
  DismissWatch watch;
  box.installEventFilter(&watch);
  const int pressed = box.exec();
  if ((request.flags & 0xF) == MB_YESNOCANCEL && watch.dismissed && pressed == QMessageBox::Cancel) return IDCLOSE;
  switch (pressed) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Retry: return IDRETRY;
    default:  // closed without a button (Esc, the close box, the run ending)
      switch (request.flags & 0xF) {
        case MB_YESNO: return IDNO;
        case MB_RETRYCANCEL: return IDCANCEL;
        default: return IDOK;
      }
  }
}

}  // namespace platform
