#pragma once
// A dialog built from a dialog template: each control becomes the widget of
// its class at its rectangle converted from dialog units, in template order
// (which is also the tab order). The dialog itself decides nothing: buttons,
// Enter, Esc and the close box are reported as commands, as the classic
// dialog manager sends them, and the owner of the dialog ends it.
#include <QAbstractButton>
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <vector>

#include "platform/dialog_template.h"

namespace platform {

// A button that draws nothing itself: its owner paints it.
class OwnerDrawButton : public QAbstractButton {
  Q_OBJECT
 public:
  using Painter = std::function<void(QPainter& painter, const QRect& item)>;
  explicit OwnerDrawButton(QWidget* parent) : QAbstractButton(parent) {}
  void SetPainter(Painter painter) { painter_ = std::move(painter); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Painter painter_;
};

class TemplateDialog : public QDialog {
  Q_OBJECT
 public:
  using CommandHandler = std::function<void(int id, int notification)>;
  using PictureLoader = std::function<QPixmap(int pictureId)>;

  TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner,
                 const PictureLoader& pictures = {});

  // The first control with this id, or none (GetDlgItem).
  QWidget* Item(int id) const;
  // Every control, in template order.
  const std::vector<QWidget*>& Controls() const { return controls_; }
  // Receives every command: button clicks (BN_CLICKED), Enter (1, IDOK)
  // and Esc or the close box (2, IDCANCEL).
  void SetCommandHandler(CommandHandler handler) { onCommand_ = std::move(handler); }
  void SendCommand(int id, int notification = BN_CLICKED);

 protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* MakeControl(const ControlTemplate& control, const PictureLoader& pictures);

  std::vector<QWidget*> controls_;
  std::vector<int> ids_;
  CommandHandler onCommand_;
};

}  // namespace platform
