#pragma once
// The Qt widgets a user could read a lesson in instead of the reader,
// QPlainTextEdit and QTextBrowser, set up as the reader's window is for the
// window benchmarks: a window of 1600 x 1000 of their own, read only,
// showing the lesson as the reader exports it (its text, one line per run)
// right to left in the reader's face and point size, scrolled to the middle,
// with the paints of its viewport counted.
#include <QAbstractScrollArea>
#include <QFont>
#include <QKeyEvent>
#include <QScrollBar>
#include <QString>
#include <QTextDocument>
#include <QTextOption>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/reader_window.h"
#include "output/clipboard_export.h"

namespace bench {

// The lesson's text as the reader's Copy puts it on the clipboard.
inline QString ExportedText(const std::vector<std::uint8_t>& lesson) {
  std::vector<char16_t> buffer(EstimateExportSize(lesson.data()) / 2 + 1, u'\0');
  if (RenderLessonText(lesson.data(), buffer.data(), static_cast<std::uint32_t>(buffer.size() * 2)) != 0) return {};
  return QString::fromUtf16(buffer.data());
}

// One of the widgets, shown in its slot beside the reader's window.
class TextPeer {
 public:
  template <class Widget>
  static std::unique_ptr<TextPeer> Make(const QString& text, int points, int slot) {
    auto* widget = new Widget;
    widget->setReadOnly(true);
    widget->setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    widget->setLayoutDirection(Qt::RightToLeft);
    QTextOption option = widget->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    widget->document()->setDefaultTextOption(option);
    widget->setPlainText(text);
    return std::unique_ptr<TextPeer>(new TextPeer(widget, slot));
  }

  ~TextPeer() {
    widget_->viewport()->removeEventFilter(&counter);
    delete widget_;
  }

  TextPeer(const TextPeer&) = delete;
  TextPeer& operator=(const TextPeer&) = delete;

  QAbstractScrollArea* widget() const { return widget_; }
  int position() const { return widget_->verticalScrollBar()->value(); }

  // Its text from the middle on, shown.
  void ScrollToMiddle() {
    QScrollBar* bar = widget_->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::sendPostedEvents();
  }

  // A key as the widget gets it, up to its updated region on the window.
  void Press(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget_, &press);
    QCoreApplication::sendPostedEvents();
  }

  // The window given a new size, up to its text painted again; false when
  // no paint came.
  bool Resize(QSize size) {
    const int before = counter.paints;
    widget_->resize(size);
    return AwaitPaint(counter, before, widget_, size);
  }

  PaintCounter counter;

 private:
  TextPeer(QAbstractScrollArea* widget, int slot) : widget_(widget) {
    widget_->setAttribute(Qt::WA_ShowWithoutActivating);
    widget_->resize(1600, 1000);
    PlaceInSlot(widget_, slot);
    widget_->viewport()->installEventFilter(&counter);
    widget_->show();
    AwaitExposed(widget_);
    ScrollToMiddle();
  }

  QAbstractScrollArea* widget_;
};

}  // namespace bench
