#include "search/search_dialog_qt.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "platform/modal_dialog_qt.h"
#include "platform/template_dialog_qt.h"
#include "resources/dialog_templates.h"
#include "resources/images_qt.h"
#include "search/hebrew_keys.h"
#include "search/search_dialog.h"
#include "search/search_field_qt.h"

namespace {

// Clicks on the keyboard picture, in the picture's own pixels, type the
// letter of the cell hit into the field, whose focus stays.
class KeyboardClicks : public QObject {
 public:
  KeyboardClicks(QLabel* picture, SearchFieldQt* field) : QObject(picture), picture_(picture), field_(field) {
    picture->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() != Qt::LeftButton) return false;
    const platform::Rect picture{0, 0, picture_->width(), picture_->height()};
    const QPoint at = click->position().toPoint();
    if (KeyboardHitTest(&field_->Field(), picture, at.x(), at.y()) == 0) field_->update();
    return true;
  }

 private:
  QLabel* picture_;
  SearchFieldQt* field_;
};

// The template's plain edit gives way to the program's own field.
SearchFieldQt* ReplaceEdit(platform::TemplateDialog& dialog) {
  QWidget* plain = dialog.Item(SearchFieldId);
  auto* field = new SearchFieldQt(&dialog);
  field->setGeometry(plain->geometry());
  field->setObjectName(plain->objectName());
  plain->setObjectName(QString());
  plain->hide();
  plain->setEnabled(false);
  return field;
}

QLabel* Picture(const platform::TemplateDialog& dialog) {
  for (QWidget* control : dialog.Controls()) {
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->pixmap().isNull()) return label;
  }
  return nullptr;
}

}  // namespace

int RunSearchDialog(platform::WindowHandle owner) {
  const platform::DialogTemplate* layout = FindDialogTemplate(SearchDialogTemplateId);
  if (!layout) return 2;
  auto* ownerWidget = static_cast<QWidget*>(owner);
  platform::TemplateDialog dialog(*layout, ownerWidget, [ownerWidget](int id) {
    return resources::ImagePixmapFor(static_cast<std::uint16_t>(id), ownerWidget);
  });
  SearchFieldQt* field = ReplaceEdit(dialog);
  InitSearchDialog(&field->Field());
  field->SetFont(SearchDialogData.font);
  if (QLabel* picture = Picture(dialog)) new KeyboardClicks(picture, field);
  dialog.SetCommandHandler([&dialog, field](int id, int) {
    if (id == 1) {
      if (ConfirmSearch(&dialog, &field->Field()) != 0) dialog.done(1);
      else field->update();
    } else if (id == 2) {
      dialog.done(2);
    }
  });
  field->setFocus(Qt::OtherFocusReason);
  const int result = platform::RunModalDialog(dialog);
  SearchDialogData = SearchDialogState{};
  return result;
}
