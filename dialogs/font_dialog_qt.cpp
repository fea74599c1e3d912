#include "dialogs/font_dialog_qt.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <cmath>

#include "dialogs/font_dialog.h"
#include "platform/base/gdi_types.h"
#include "platform/draw/font_catalogue_qt.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/ui/template_dialog_qt.h"
#include "resources/dialog_templates.h"

namespace {

using platform::IDCANCEL;
using platform::MakeCommand;

// A font of this face whose cell (ascent + descent) is height pixels, or
// whose letters are -height pixels high; 0 keeps the dialog font's size. An
// empty face is the reading view's default.
QFont CellHeightFont(const WorkingFont& request) {
  QFont font = QApplication::font();
  font.setFamily(request.face[0] != 0 ? QString::fromUtf16(request.face)
                                      : platform::DefaultHebrewFamily());
  if (request.height > 0) {
    constexpr int probe = 100;
    font.setPixelSize(probe);
    const qreal cell = QFontMetricsF(font).height();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(request.height * probe / cell))));
  } else if (request.height < 0) {
    font.setPixelSize(-request.height);
  }
  return font;
}

// The sample at the size the page shows: the size is in points, made into
// pixels at the screen's resolution as the reading view makes them.
QFont PageSizeFont(WorkingFont request, int logPixelsY) {
  request.height = -platform::MulDiv(request.height, logPixelsY, 72);
  return CellHeightFont(request);
}

// The sample in the order of its units, left to right, as the reading view
// draws text: a left-to-right override keeps Hebrew from being reordered.
QString DisplayOrder(const std::u16string& text) {
  return QChar(0x202D) + QString::fromStdU16String(text) + QChar(0x202C);
}

class FontDialogWindow : public platform::TemplateDialog {
 public:
  FontDialogWindow(QWidget* owner, FontChoice* choice)
      : TemplateDialog(*FindDialogTemplate(FontDialogTemplateId), owner),
        faces_(static_cast<QListWidget*>(Item(FaceListId))),
        sizes_(static_cast<QListWidget*>(Item(SizeListId))),
        sample_(static_cast<QTextEdit*>(Item(SampleFieldId))),
        radio224_(static_cast<QRadioButton*>(Item(Base224ButtonId))),
        radio1488_(static_cast<QRadioButton*>(Item(Base1488ButtonId))) {
    SetCommandHandler([this](int id, int notification) { OnCommand(id, notification); });
    for (QListWidget* list : {faces_, sizes_}) {
      const int id = list == faces_ ? FaceListId : SizeListId;
      // The selection, not the current row: a list that gets the focus with
      // nothing selected makes its first row current without choosing it.
      connect(list, &QListWidget::itemSelectionChanged, this, [this, list, id] {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        const int row = chosen.isEmpty() ? platform::LB_ERR : list->row(chosen.front());
        if (ListModel(list).selection == row) return;
        ListModel(list).selection = row;
        Send(MakeCommand(id, platform::LBN_SELCHANGE));
      });
      connect(list, &QListWidget::itemDoubleClicked, this,
              [this, id] { Send(MakeCommand(id, platform::LBN_DBLCLK)); });
      list->installEventFilter(this);
    }
    FontDialog(model_, platform::WM_INITDIALOG, 0, choice);
    Sync();
    faces_->setFocus();
  }

  // The window goes, also when it goes with its owner while still open:
  // then it ends as Cancel.
  ~FontDialogWindow() override {
    if (model_.endResult == 0) FontDialog(model_, platform::WM_COMMAND, IDCANCEL, nullptr);
    FontDialog(model_, platform::WM_DESTROY, 0, nullptr);
  }

  int Result() const { return model_.endResult; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool list = watched == faces_ || watched == sizes_;
    if (list && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
      const int id = watched == faces_ ? FaceListId : SizeListId;
      const bool in = event->type() == QEvent::FocusIn;
      if (in) model_.focus = id;
      Send(MakeCommand(id, in ? platform::LBN_SETFOCUS : platform::LBN_KILLFOCUS));
    }
    return TemplateDialog::eventFilter(watched, event);
  }

 private:
  platform::ListBox& ListModel(QListWidget* list) {
    return list == faces_ ? model_.faceList : model_.sizeList;
  }

  void OnCommand(int id, int notification) {
    if (id == Base224ButtonId || id == Base1488ButtonId) {
      // An automatic radio button checks itself and clears its group first.
      model_.checked224 = id == Base224ButtonId;
      model_.checked1488 = id == Base1488ButtonId;
    }
    Send(MakeCommand(id, notification));
  }

  void Send(std::uint32_t command) {
    if (model_.endResult != 0) return;
    FontDialog(model_, platform::WM_COMMAND, command, nullptr);
    Sync();
  }

  static void SyncList(QListWidget* list, const platform::ListBox& model) {
    const QSignalBlocker blocker(list);
    bool same = list->count() == static_cast<int>(model.items.size());
    for (int i = 0; same && i < list->count(); ++i) {
      same = list->item(i)->text() == QString::fromStdU16String(model.items[i]);
    }
    if (!same) {
      list->clear();
      for (const std::u16string& item : model.items) list->addItem(QString::fromStdU16String(item));
    }
    if (list->currentRow() != model.selection) {
      list->setCurrentRow(model.selection);
      if (model.selection < 0) list->clearSelection();
    }
  }

  void Sync() {
    SyncList(faces_, model_.faceList);
    SyncList(sizes_, model_.sizeList);
    radio224_->setChecked(model_.checked224);
    radio1488_->setChecked(model_.checked1488);
    const QString sample = DisplayOrder(model_.sampleText);
    if (sample_->toPlainText() != sample) sample_->setPlainText(sample);
    const QFont font =
        model_.sampleFont ? PageSizeFont(*model_.sampleFont, sample_->logicalDpiY()) : QApplication::font();
    if (sample_->font() != font) sample_->setFont(font);
    if (model_.endResult != 0 && isVisible()) done(model_.endResult);
  }

  FontDialogControls model_;
  QListWidget* faces_;
  QListWidget* sizes_;
  QTextEdit* sample_;
  QRadioButton* radio224_;
  QRadioButton* radio1488_;
};

}  // namespace

int RunFontDialog(platform::WindowHandle owner, FontChoice* choice) {
  // On the heap: the owner's destruction while the dialog is open (the run
  // ending under it) takes the dialog with it.
  QPointer<FontDialogWindow> dialog = new FontDialogWindow(static_cast<QWidget*>(owner), choice);
  platform::RunModalDialog(*dialog);
  if (!dialog) return IDCANCEL;
  const int result = dialog->Result() != 0 ? dialog->Result() : IDCANCEL;
  delete dialog;
  return result;
}
