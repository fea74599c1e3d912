#include "search/search_dialog_qt.h"

#include <QPalette>

#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/ui/template_dialog_qt.h"
#include "resources/dialog_templates.h"
#include "resources/images_qt.h"
#include "resources/resource_ids.h"
#include "search/hebrew_keys.h"
#include "search/search_dialog.h"
#include "search/search_field_qt.h"

void RegisterSearchControls() {
  platform::RegisterControlClass(SearchFieldClass, [](platform::TemplateDialog& dialog, const platform::ControlTemplate&) {
    return new SearchFieldQt(&dialog);
  });
  platform::RegisterControlClass(KeyboardPictureClass, platform::MakeClickablePicture);
}

namespace {

QColor AsQColor(platform::ColorRef c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

bool DayField(const PageColours& colours) {
  const PageColours day{};
  return colours.fieldBack == day.fieldBack && colours.fieldText == day.fieldText;
}

// The field in the page colours; with Day's it keeps the desktop's palette,
// as it always had.
void TakeFieldColours(QWidget& field, const PageColours& colours) {
  if (DayField(colours)) return;
  QPalette palette = field.palette();
  palette.setColor(QPalette::Base, AsQColor(colours.fieldBack));
  palette.setColor(QPalette::Text, AsQColor(colours.fieldText));
  field.setPalette(palette);
}

}  // namespace

int RunSearchDialog(platform::WindowHandle owner) {
  const platform::DialogTemplate* layout = FindDialogTemplate(SearchDialogTemplateId);
  if (!layout) return platform::IDCANCEL;
  auto* ownerWidget = static_cast<QWidget*>(owner);
  // The keyboard picture in the field's colours (Day's: as drawn, black on white).
  platform::TemplateDialog dialog(*layout, ownerWidget, [ownerWidget](int id) {
    const QPixmap picture = resources::ImagePixmapFor(static_cast<std::uint16_t>(id), ownerWidget);
    const PageColours& colours = SearchColours();
    if (id != KeyboardPictureId || DayField(colours)) return picture;
    return resources::Inked(picture, AsQColor(colours.fieldText), AsQColor(colours.fieldBack));
  });
  auto* field = dynamic_cast<SearchFieldQt*>(dialog.Item(SearchFieldId));
  if (!field) return platform::IDCANCEL;  // the controls were never registered
  InitSearchDialog(&field->Field());
  field->SetFont(SearchDialogData.font);
  TakeFieldColours(*field, SearchDialogData.colours);
  // A click on the keyboard picture, in its own pixels, types the letter of
  // the cell hit at the field's caret; the focus stays in the field.
  dialog.SetClickHandler([field](int, int x, int y) {
    const platform::Rect picture{0, 0, KeyboardWidth, KeyboardHeight};
    if (KeyboardHitTest(&field->Field(), picture, x, y) == 0) field->update();
  });
  dialog.SetCommandHandler([&dialog, field](int id, int) {
    if (id == platform::IDOK) {
      if (ConfirmSearch(&dialog, &field->Field()) != 0) dialog.done(platform::IDOK);
      else field->update();
    } else if (id == platform::IDCANCEL) {
      dialog.done(platform::IDCANCEL);
    }
  });
  field->setFocus(Qt::OtherFocusReason);
  const int result = platform::RunModalDialog(dialog);
  SearchDialogData = SearchDialogState{};
  return result;
}
