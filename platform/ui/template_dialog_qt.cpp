#include "platform/ui/template_dialog_qt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/ui/drawing_surface_qt.h"
#include "platform/ui/message_box.h"

namespace platform {
namespace {

std::map<std::string, ControlFactory>& ControlClasses() {
  static std::map<std::string, ControlFactory> classes;
  return classes;
}

// A picture that tells its dialog where it was clicked, in its own pixels.
class ClickablePicture final : public QLabel {
 public:
  // Like a picture static it takes no focus: a click leaves it where it was.
  ClickablePicture(TemplateDialog& dialog, int id) : QLabel(&dialog), dialog_(dialog), id_(id) {
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    dialog_.SendClick(id_, p.x(), p.y());
  }

 private:
  TemplateDialog& dialog_;
  int id_;
};

QRect ToPixels(const DialogRect& units, DialogBaseUnits base) {
  const DialogRect r = MapDialogRect(units, base);
  return QRect(r.x, r.y, r.cx, r.cy);
}

QWidget* MakeButton(const ControlTemplate& control, QWidget* parent) {
  const QString text = QString::fromUtf16(control.text);
  switch (control.style & BS_TYPEMASK) {
    case BS_AUTORADIOBUTTON: {
      // The dialog's logic keeps the checks; a click only reports itself.
      auto* radio = new QRadioButton(text, parent);
      radio->setAutoExclusive(false);
      return radio;
    }
    case BS_OWNERDRAW: {
      auto* owned = new OwnerDrawButton(parent);
      owned->setText(text);
      return owned;
    }
    default: {
      auto* push = new QPushButton(text, parent);
      push->setAutoDefault(false);
      return push;
    }
  }
}

// A multi-line field of plain text. From the clipboard or a drop it takes
// text alone, and inserts it itself: the toolkit's own insertion faults on
// data in no format at all, which is what an empty clipboard offers on X11.
class PlainTextField final : public QTextEdit {
 public:
  using QTextEdit::QTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }
  void insertFromMimeData(const QMimeData* source) override {
    if (canInsertFromMimeData(source)) insertPlainText(source->text());
  }
};

QWidget* MakeEdit(const ControlTemplate& control, QWidget* parent) {
  const Qt::Alignment align = (control.style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  if (!(control.style & ES_MULTILINE)) {
    auto* line = new QLineEdit(parent);
    line->setAlignment(align);
    return line;
  }
  auto* edit = new PlainTextField(parent);
  edit->setAcceptRichText(false);
  edit->setLineWrapMode(QTextEdit::WidgetWidth);
  // Alignment and wrapping belong to the document, so they survive new text.
  // Lines run left to right, as everywhere in the program: the alignment is
  // absolute, never mirrored by the letters the field happens to hold.
  QTextOption option = edit->document()->defaultTextOption();
  option.setAlignment(align | Qt::AlignAbsolute);
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  edit->document()->setDefaultTextOption(option);
  edit->setVerticalScrollBarPolicy((control.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setTabChangesFocus(true);
  return edit;
}

// A picture static takes its picture's size. A text static one line high
// keeps its text on that line and grows to show all of it: the desktop's
// dialog font is wider than the one the rectangles were laid out for.
void FitStatic(QLabel* label) {
  if (!label->pixmap().isNull()) {
    label->resize(label->pixmap().deviceIndependentSize().toSize());
  } else if (label->height() < 2 * label->fontMetrics().height()) {
    label->setWordWrap(false);
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
  }
}

}  // namespace

void OwnerDrawButton::paintEvent(QPaintEvent*) {
  if (!painter_) return;
  QPainter painter(this);
  painter_(painter, rect());
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner,
                               const PictureLoader& pictures)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         ((dialogTemplate.style & WS_SYSMENU) ? Qt::WindowCloseButtonHint
                                                              : Qt::WindowFlags())),
      pictures_(pictures) {
  const DialogBaseUnits base = DialogFontBaseUnits();
  setWindowTitle(QString::fromUtf16(dialogTemplate.caption));
  const QSize size = ToPixels({0, 0, dialogTemplate.cx, dialogTemplate.cy}, base).size();
  if (dialogTemplate.style & WS_THICKFRAME) {
    resize(size);
  } else {
    setFixedSize(size);
  }
  if (dialogTemplate.client == DialogClient::Surface) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    surface_ = new DrawingSurface(this, {ScrollBarSide::Right, true});
    layout->addWidget(surface_);
    SetClientSurface(this, surface_);
    // The client area has its size before the dialog's logic first asks for it.
    layout->activate();
  }
  for (const ControlTemplate& control : dialogTemplate.controls) {
    QWidget* widget = MakeControl(control);
    widget->setObjectName(QString::number(control.id));  // tests find controls by id
    widget->setGeometry(ToPixels(control.rect, base));
    // A control of our own keeps the focus its factory gave it, unless it is a tab stop.
    if (control.kind != ControlClass::Custom || (control.style & WS_TABSTOP)) {
      widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    widget->setVisible(control.style & WS_VISIBLE);
    if (control.kind == ControlClass::Static) widget->setFocusPolicy(Qt::NoFocus);
    if (auto* label = qobject_cast<QLabel*>(widget)) FitStatic(label);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const int id = control.id;
      connect(button, &QAbstractButton::clicked, this, [this, id] { SendCommand(id); });
    }
    // A text static names the field or list that follows it, as its label,
    // for screen readers; buttons and statics carry their own text.
    auto* label = controls_.empty() ? nullptr : qobject_cast<QLabel*>(controls_.back());
    const bool textless = control.kind == ControlClass::Edit || control.kind == ControlClass::ListBox ||
                          control.kind == ControlClass::Custom;
    if (label && label->pixmap().isNull() && textless) label->setBuddy(widget);
    controls_.push_back(widget);
    ids_.push_back(control.id);
  }
  GroupRadioButtons(dialogTemplate);
}

void TemplateDialog::GroupRadioButtons(const DialogTemplate& dialogTemplate) {
  std::vector<QAbstractButton*> run;
  auto close = [&] {
    if (!run.empty()) radioGroups_.push_back(std::exchange(run, {}));
  };
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlTemplate& control = dialogTemplate.controls[i];
    const bool radio = control.kind == ControlClass::Button && (control.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    if (!radio || (control.style & WS_GROUP)) close();
    if (radio) run.push_back(static_cast<QAbstractButton*>(controls_[i]));
  }
  close();
  for (std::size_t g = 0; g < radioGroups_.size(); ++g) {
    for (QAbstractButton* button : radioGroups_[g]) {
      button->installEventFilter(this);
      connect(button, &QAbstractButton::toggled, this, [this, g] { SetGroupTabStop(radioGroups_[g]); });
    }
    SetGroupTabStop(radioGroups_[g]);
  }
}

void TemplateDialog::SetGroupTabStop(const std::vector<QAbstractButton*>& group) {
  const auto checked = std::find_if(group.begin(), group.end(), [](QAbstractButton* b) { return b->isChecked(); });
  const QAbstractButton* stop = checked != group.end() ? *checked : group.front();
  for (QAbstractButton* button : group) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const int step = (key == Qt::Key_Down || key == Qt::Key_Right) ? 1 : (key == Qt::Key_Up || key == Qt::Key_Left) ? -1 : 0;
  if (step == 0) return QDialog::eventFilter(watched, event);
  for (const std::vector<QAbstractButton*>& group : radioGroups_) {
    const auto at = std::find(group.begin(), group.end(), watched);
    if (at == group.end()) continue;
    const int n = static_cast<int>(group.size());
    QAbstractButton* next = group[((at - group.begin()) + step + n) % n];
    next->setFocus(Qt::OtherFocusReason);
    next->click();  // an automatic radio button is checked as the focus reaches it
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

QWidget* TemplateDialog::MakeControl(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlClass::Custom: {
      auto found = control.className ? ControlClasses().find(control.className) : ControlClasses().end();
      QWidget* widget = found != ControlClasses().end() && found->second ? found->second(*this, control) : nullptr;
      if (!widget) {
        qWarning("No control class \"%s\" is registered", control.className ? control.className : "");
        widget = new QWidget(this);  // the dialog still works, without this control
      }
      widget->setParent(this);
      return widget;
    }
    case ControlClass::Button:
      return MakeButton(control, this);
    case ControlClass::Edit:
      return MakeEdit(control, this);
    case ControlClass::ListBox: {
      auto* list = new QListWidget(this);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setUniformItemSizes(true);
      return list;
    }
    case ControlClass::Static:
      break;
  }
  auto* label = new QLabel(this);
  if ((control.style & SS_TYPEMASK) == SS_BITMAP) {
    label->setPixmap(Picture(control.pictureId));
  } else {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const bool centred = (control.style & SS_TYPEMASK) == SS_CENTER;
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setText(QString::fromUtf16(control.text));
  }
  return label;
}

QWidget* TemplateDialog::Item(int id) const {
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) return controls_[i];
  }
  return nullptr;
}

void TemplateDialog::SendCommand(int id, int notification) {
  if (onCommand_) onCommand_(id, notification);
}

void TemplateDialog::SendClick(int id, int x, int y) {
  if (onClick_) onClick_(id, x, y);
}

QPixmap TemplateDialog::Picture(int pictureId) const { return pictures_ ? pictures_(pictureId) : QPixmap(); }

void TemplateDialog::reject() { SendCommand(IDCANCEL); }

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    QDialog::keyPressEvent(event);
    return;
  }
  // Enter presses the focused push button, else it means OK.
  if (auto* push = qobject_cast<QPushButton*>(focusWidget())) {
    push->click();
  } else {
    SendCommand(IDOK);
  }
}

ControlFactory RegisterControlClass(const char* name, ControlFactory factory) {
  return std::exchange(ControlClasses()[name], std::move(factory));
}

QWidget* MakeClickablePicture(TemplateDialog& dialog, const ControlTemplate& control) {
  auto* picture = new ClickablePicture(dialog, control.id);
  picture->setPixmap(dialog.Picture(control.pictureId));
  return picture;
}

}  // namespace platform
