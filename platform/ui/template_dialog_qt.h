#pragma once
// A dialog built from a dialog template: each control becomes the widget of
// its class at its rectangle converted from dialog units, in template order
// (which is also the tab order); a run of radio buttons is one group, one
// tab stop with the arrows moving inside. The dialog itself decides nothing: buttons,
// Enter, Esc and the close box are reported as commands, as the classic
// dialog manager sends them, and the owner of the dialog ends it.
//
// Controls of our own. A template control of ControlClass::Custom names a
// class registered here; its factory makes the widget, and the dialog then
// gives it its id (as object name), rectangle, focus and visibility like any
// control. A widget reports through its dialog: SendCommand(id,
// notification) for commands, SendClick(id, x, y) for a click in its own
// coordinates. For example, before the dialog is made:
//
//   platform::RegisterControlClass("KeyboardPicture", platform::MakeClickablePicture);
//   platform::RegisterControlClass("HebrewEdit", [](platform::TemplateDialog& dialog,
//                                                  const platform::ControlTemplate& control) {
//     return new HebrewEditField(&dialog);  // any QWidget of ours
//   });
//   ... ControlTemplate{1013, ControlClass::Custom, u"", style, {7, 21, 272, 43}, 0, "HebrewEdit"} ...
//   dialog.SetClickHandler([](int id, int x, int y) { /* a cell of the picture at x, y */ });
//
// A drawing surface as the client area. A template with
// DialogClient::Surface gets one surface filling the dialog, with the
// window's own vertical scroll bar on the right (shown while its range is
// not empty); with WS_THICKFRAME the user can resize the dialog. The window
// operations on the dialog's handle reach the surface: GetDC(dialog) is its
// device context, GetClientRect(dialog) its client rectangle,
// SetScrollRange(dialog, ..) its bar. The dialog's logic installs its
// handlers with Surface()->SetHandlers (see platform/ui/drawing_surface_qt.h);
// a key the surface does not take goes on to the dialog (Enter, Esc).
#include <QAbstractButton>
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <vector>

#include "platform/ui/dialog_template.h"

namespace platform {

class DrawingSurface;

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
  using ClickHandler = std::function<void(int id, int x, int y)>;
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
  // Receives the left clicks a control of ours reports, at x, y of its own area.
  void SetClickHandler(ClickHandler handler) { onClick_ = std::move(handler); }
  void SendClick(int id, int x, int y);

  // The picture of a bitmap resource, from the loader the dialog was given.
  QPixmap Picture(int pictureId) const;
  // The drawing surface that is the client area, or none.
  DrawingSurface* Surface() const { return surface_; }

 protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  // The arrows inside a group of radio buttons.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* MakeControl(const ControlTemplate& control);
  void GroupRadioButtons(const DialogTemplate& dialogTemplate);
  static void SetGroupTabStop(const std::vector<QAbstractButton*>& group);

  // Runs of radio buttons, each one group: Tab reaches the group at its
  // checked button (else its first), the arrows move and check inside it.
  std::vector<std::vector<QAbstractButton*>> radioGroups_;

  PictureLoader pictures_;
  std::vector<QWidget*> controls_;
  std::vector<int> ids_;
  DrawingSurface* surface_ = nullptr;
  CommandHandler onCommand_;
  ClickHandler onClick_;
};

// Makes the widget of a control of the program's own class.
using ControlFactory = std::function<QWidget*(TemplateDialog& dialog, const ControlTemplate& control)>;

// Registers a control class by name for the dialogs made from now on;
// returns the factory it replaces (none at first), so a test can put it back.
ControlFactory RegisterControlClass(const char* name, ControlFactory factory);

// A picture (the control's bitmap) that reports each left click at its own
// x, y to the dialog's click handler: a factory for RegisterControlClass.
QWidget* MakeClickablePicture(TemplateDialog& dialog, const ControlTemplate& control);

}  // namespace platform
