#include "index/choose_section_qt.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <memory>
#include <optional>

#include "index/choose_section.h"
#include "platform/device_context_qt.h"
#include "platform/modal_dialog_qt.h"
#include "platform/template_dialog_qt.h"
#include "platform/virtual_keys_qt.h"
#include "platform/window_ops.h"
#include "resources/dialog_templates.h"
#include "shell/view_input.h"

namespace {

// The outline's drawing area: a backing image the chooser paints through a
// device context at any moment; the widget shows it and forwards its input.
class OutlineArea : public QWidget {
 public:
  explicit OutlineArea(QWidget* parent, std::function<void()> after) : QWidget(parent), after_(std::move(after)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    dc_ = std::make_unique<platform::QtDeviceContext>(&image_);
    resizeImage();
  }
  platform::QtDeviceContext* dc() const { return dc_.get(); }

  void resizeImage() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (image_.size() == size * ratio && image_.devicePixelRatio() == ratio) return;
    dc_->Flush();
    image_ = QImage(size * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::white);
    dc_->SetDevice(&image_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    dc_->Flush();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
  }
  void resizeEvent(QResizeEvent*) override {
    resizeImage();
    ChooseSectionResize(width(), height());
    after_();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = platform::VirtualKeyFromQt(event->key());
    if (key == 0 || !ChooseSectionKeyDown(key)) {
      QWidget::keyPressEvent(event);  // Enter and Esc go on to the dialog
      return;
    }
    after_();
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    ChooseSectionClick(static_cast<std::uint16_t>(p.x()), static_cast<std::uint16_t>(p.y()));
    after_();
  }
  bool focusNextPrevChild(bool) override { return false; }

 private:
  QImage image_;
  std::unique_ptr<platform::QtDeviceContext> dc_;
  std::function<void()> after_;
};

class ChooseSectionDialog : public platform::TemplateDialog {
 public:
  explicit ChooseSectionDialog(QWidget* owner)
      : TemplateDialog(*FindDialogTemplate(ChooseSectionTemplateId), owner) {
    setObjectName("ChooseSection");
    // The frame is resizable.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(false);
    area_ = new OutlineArea(this, [this] { afterEvent(); });
    area_->setObjectName("outline");
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setObjectName("scrollBar");
    bar_->hide();
    connect(bar_, &QAbstractSlider::actionTriggered, this, [this](int action) { scrollAction(action); });
    placeChildren();
    SetCommandHandler([this](int id, int) {
      ChooseSectionCommand(id);
      afterEvent();
    });
  }

  int scrollBarWidth() const { return bar_->sizeHint().width(); }
  OutlineArea* area() const { return area_; }

  void setScrollRange(int maximum, int position) {
    bar_->blockSignals(true);
    bar_->setRange(0, std::max(0, maximum));
    bar_->setValue(position);
    bar_->blockSignals(false);
    bar_->setVisible(maximum > 0);
  }

  // Moves and sizes the dialog by its outer rectangle; before it is shown
  // the frame is not known yet, so it is placed again once it is.
  void placeFrame(const QRect& frame) {
    if (!isVisible()) pendingFrame_ = frame;
    const QRect outer = frameGeometry(), inner = geometry();
    move(frame.topLeft());
    resize(std::max(1, frame.width() - (outer.width() - inner.width())),
           std::max(1, frame.height() - (outer.height() - inner.height())));
  }

  // Ends the dialog once a handler has asked for it; shows what was drawn.
  void afterEvent() {
    area_->update();
    if (ChooseSectionState.endCode != 0 && !ended_) {
      ended_ = true;
      done(ChooseSectionState.endCode);
    }
  }

 protected:
  void showEvent(QShowEvent* event) override {
    TemplateDialog::showEvent(event);
    if (pendingFrame_) {
      const QRect frame = *pendingFrame_;
      pendingFrame_.reset();
      placeFrame(frame);
    }
  }
  void resizeEvent(QResizeEvent* event) override {
    TemplateDialog::resizeEvent(event);
    placeChildren();
  }

 private:
  void placeChildren() {
    const int bar = scrollBarWidth();
    area_->setGeometry(0, 0, std::max(1, width() - bar), height());
    bar_->setGeometry(width() - bar, 0, bar, height());
  }

  void scrollAction(int action) {
    int request = SB_ENDSCROLL;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: request = SB_LINEUP; break;
      case QAbstractSlider::SliderSingleStepAdd: request = SB_LINEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: request = SB_PAGEUP; break;
      case QAbstractSlider::SliderPageStepAdd: request = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderMove: request = SB_THUMBTRACK; break;
      case QAbstractSlider::SliderToMinimum: request = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: request = SB_BOTTOM; break;
      default: break;
    }
    ChooseSectionScroll(request, static_cast<std::int16_t>(bar_->sliderPosition()));
    // The bar shows where the chooser put the outline, not where Qt would.
    const IndexView* view = ChooseSectionState.view;
    if (view) bar_->setSliderPosition(view->topLine);
    afterEvent();
  }

  OutlineArea* area_ = nullptr;
  QScrollBar* bar_ = nullptr;
  bool ended_ = false;
  std::optional<QRect> pendingFrame_;
};

// While the dialog is open the window operations answer for it too.
platform::WindowOps DialogOps(ChooseSectionDialog* dialog, const platform::WindowOps& outer) {
  platform::WindowOps ops = outer;
  auto mine = [dialog](platform::WindowHandle w) { return w == static_cast<QWidget*>(dialog); };
  ops.getDC = [dialog, mine, outer](platform::WindowHandle w) -> platform::DeviceContext* {
    if (mine(w)) return dialog->area()->dc();
    return outer.getDC ? outer.getDC(w) : nullptr;
  };
  ops.releaseDC = [dialog, mine, outer](platform::WindowHandle w, platform::DeviceContext* dc) {
    if (mine(w)) {
      dialog->area()->update();
    } else if (outer.releaseDC) {
      outer.releaseDC(w, dc);
    }
  };
  ops.getClientRect = [dialog, mine, outer](platform::WindowHandle w) {
    if (mine(w)) return platform::Rect{0, 0, dialog->width(), dialog->height()};
    return outer.getClientRect ? outer.getClientRect(w) : platform::Rect{};
  };
  ops.getSystemMetrics = [dialog, outer](int index) {
    if (index == platform::SM_CXVSCROLL) return dialog->scrollBarWidth();
    return outer.getSystemMetrics ? outer.getSystemMetrics(index) : 0;
  };
  ops.moveWindow = [dialog, mine, outer](platform::WindowHandle w, int x, int y, int width, int height, bool repaint) {
    if (!mine(w)) {
      if (outer.moveWindow) outer.moveWindow(w, x, y, width, height, repaint);
      return;
    }
    dialog->placeFrame(QRect(x, y, width, height));
  };
  ops.getRect = [dialog, mine, outer](platform::WindowHandle w) {
    if (mine(w)) {
      const QRect f = dialog->frameGeometry();
      return platform::Rect{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
    }
    return outer.getRect ? outer.getRect(w) : platform::Rect{};
  };
  ops.setScrollRange = [dialog, mine, outer](platform::WindowHandle w, int maximum, int position) {
    if (mine(w)) {
      dialog->setScrollRange(maximum, position);
    } else if (outer.setScrollRange) {
      outer.setScrollRange(w, maximum, position);
    }
  };
  return ops;
}

}  // namespace

int RunQtChooseSection(platform::WindowHandle owner) {
  ChooseSectionDialog dialog(static_cast<QWidget*>(owner));
  const platform::WindowOps outer = platform::SetWindowOps({});
  platform::SetWindowOps(DialogOps(&dialog, outer));
  ChooseSectionInit(&dialog);
  // Painted for the size it has now, in case placing it changed nothing.
  ChooseSectionResize(dialog.area()->width(), dialog.area()->height());
  int code = ChooseSectionState.endCode;
  if (code == 0) code = platform::RunModalDialog(dialog);
  ChooseSectionDestroy();
  platform::SetWindowOps(outer);
  return code;
}

void InstallQtChooseSection() { SetChooseSectionBox(RunQtChooseSection); }
