#include "app/reader_accessible_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/ui/accessible_notice_qt.h"
#include "shell/settings_record.h"
#include "view/letter_geometry.h"
#include "view/read_text_scroll.h"
#include "view/reading_view.h"
#include "view/visible_text.h"

namespace {

QString FromUtf16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The main view's lesson as read, kept from one layout of its lines to the
// next: a screen reader asks many questions after every key, and each
// paint tells it what changed, while reading the lesson means converting
// all of it. Only the top line moves without a new layout.
struct KeptRead {
  std::uint64_t layoutMark = 0;  // of the lines read; 0: nothing kept
  LessonAsRead read;
  QString text;
};

const KeptRead& MainViewRead() {
  static KeptRead kept;
  ReadingView* view = Settings.mainView;
  const std::uint64_t mark = view && view->text && view->lines ? view->layoutMark : 0;
  if (mark == 0 || mark != kept.layoutMark) {
    kept.read = ReadLessonText(view);
    kept.text = FromUtf16(kept.read.text);
    kept.layoutMark = mark;
  }
  if (view) kept.read.topOffset = TopTextOffset(*view, kept.read);
  return kept;
}

const LessonAsRead& MainRead() { return MainViewRead().read; }
const QString& LessonText() { return MainViewRead().text; }
int Caret() { return MainRead().topOffset; }

QString ShownHeading() {
  return Settings.mainView ? FromUtf16(LessonHeadingText(Settings.mainView->text)) : QString();
}

// The line holding offset with its line break, as [start, end): a line as
// assistive technology expects it.
std::pair<int, int> LineAt(const QString& text, int offset) {
  const int start = offset == 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
  const int brk = static_cast<int>(text.indexOf(QLatin1Char('\n'), offset));
  return {start, brk < 0 ? static_cast<int>(text.size()) : brk + 1};
}

// The piece of text of the given kind around offset, as [start, end).
std::pair<int, int> PieceAt(const QString& text, int offset, QAccessible::TextBoundaryType kind) {
  const int length = static_cast<int>(text.size());
  if (offset < 0 || offset >= length) return {-1, -1};
  switch (kind) {
    case QAccessible::NoBoundary:
      return {0, length};
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      return LineAt(text, offset);
    default: {
      const QTextBoundaryFinder::BoundaryType type = kind == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                     : kind == QAccessible::SentenceBoundary
                                                         ? QTextBoundaryFinder::Sentence
                                                         : QTextBoundaryFinder::Grapheme;
      // A line break always ends a word and a letter, so those are looked
      // for in their line alone, not in the whole lesson; a sentence runs
      // on across lines.
      const auto [from, to] = type == QTextBoundaryFinder::Sentence ? std::pair{0, length} : LineAt(text, offset);
      QTextBoundaryFinder finder(type, QStringView(text).sliced(from, to - from));
      finder.setPosition(offset - from + 1);
      const int start = static_cast<int>(finder.toPreviousBoundary());
      finder.setPosition(offset - from);
      const int end = static_cast<int>(finder.toNextBoundary());
      return {from + std::max(start, 0), end < 0 ? to : from + end};
    }
  }
}

// How the main view is scrolled to a top line, as the window installed it.
std::function<void(int)>& ReadingViewScroller() {
  static std::function<void(int)> scroll;
  return scroll;
}

void ScrollReadingView(int topLine) {
  if (ReadingViewScroller()) ReadingViewScroller()(topLine);
}

class ReaderTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ReaderTextAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Document) {}

  // Qt finds the text methods through this call. The cast matters because the text interface is
  // the second base, whose address differs from that of the object, and a void pointer can't be
  // adjusted later.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return ShownHeading();
    return QAccessibleWidget::text(kind);
  }

  // What was last announced, to tell what changed.
  QString announcedText;
  QString announcedHeading;
  int announcedCaret = -1;
  std::optional<TextRange> announcedSelection;
  std::uint16_t announcedLesson = 0;  // none yet

  // ---- the text, read-only; the caret stands at the first line in view ----
  // The passage the reader selected with the mouse, as one selection;
  // assistive technology reads it but does not set it.
  void selection(int index, int* start, int* end) const override {
    const std::optional<TextRange> range = index == 0 ? SelectedRange() : std::nullopt;
    *start = range ? range->start : 0;
    *end = range ? range->end : 0;
  }
  int selectionCount() const override { return SelectedRange() ? 1 : 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return Caret(); }
  // The line holding offset comes to the top (as far as the lesson reaches).
  void setCursorPosition(int offset) override {
    if (Settings.mainView) ScrollReadingView(TopLineForCaret(*Settings.mainView, MainRead(), offset));
  }
  QString text(int start, int end) const override { return LessonText().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(LessonText().size()); }
  // Where a letter stands on the screen, drawn as it is, and the letter
  // under a point: so that a magnifier follows the caret and a screen
  // reader reads what the pointer is on.
  QRect characterRect(int offset) const override {
    const LessonAsRead& read = MainRead();
    if (offset < 0 || offset >= static_cast<int>(read.bytes.size())) return {};
    const std::int32_t byte = read.bytes[static_cast<std::size_t>(offset)];
    if (byte == NoByte) return {};
    const std::optional<platform::Rect> box = LetterBoxAt(Settings.mainView, static_cast<std::uint16_t>(byte));
    if (!box) return {};
    const QRect local(box->left, box->top, box->right - box->left, box->bottom - box->top);
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = widget()->mapFromGlobal(point);
    const std::optional<LetterHit> hit = LetterAtPoint(Settings.mainView, local.x(), local.y());
    if (!hit || !hit->inside) return -1;
    const LessonAsRead& read = MainRead();
    const auto found = std::find(read.bytes.begin(), read.bytes.end(), static_cast<std::int32_t>(hit->offset));
    return found == read.bytes.end() ? -1 : static_cast<int>(found - read.bytes.begin());
  }
  // The lines holding the passage come into view, the page moved as little as it takes.
  void scrollToSubstring(int start, int end) override {
    if (Settings.mainView) ScrollReadingView(TopLineShowing(*Settings.mainView, MainRead(), start, end));
  }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
    return Piece(LessonText(), offset, kind, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
    const QString& text = LessonText();
    const int length = static_cast<int>(text.size());
    const int at = offset >= length ? length : PieceAt(text, offset, kind).first;
    return Piece(text, at - 1, kind, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start, int* end) const override {
    const QString& text = LessonText();
    const auto [_, past] = PieceAt(text, offset, kind);
    return Piece(text, past, kind, start, end);
  }

 private:
  static std::optional<TextRange> SelectedRange() {
    if (!Settings.mainView) return std::nullopt;
    return SelectedTextRange(*Settings.mainView, MainRead());
  }
  static QString Piece(const QString& text, int offset, QAccessible::TextBoundaryType kind, int* start, int* end) {
    const auto [from, to] = PieceAt(text, offset, kind);
    *start = from;
    *end = to;
    return from < 0 ? QString() : text.mid(from, to - from);
  }
};

// The QPointer becomes null when the widget is destroyed, so the factory can't match a dead
// widget.
QPointer<QWidget>& ReadingWidget() {
  static QPointer<QWidget> widget;
  return widget;
}

QAccessibleInterface* MakeReaderAccessible(const QString&, QObject* object) {
  if (!object || object != ReadingWidget()) return nullptr;
  return new ReaderTextAccessible(ReadingWidget());
}

}  // namespace

void InstallReaderAccessibility(QWidget* readingWidget, std::function<void(int topLine)> scrollTo) {
  static const bool installed = (QAccessible::installFactory(MakeReaderAccessible), true);
  (void)installed;
  ReadingWidget() = readingWidget;
  ReadingViewScroller() = std::move(scrollTo);
}

void NotifyReaderTextShown(QWidget* readingWidget) {
  if (!platform::AccessibilityNoticesWanted()) return;
  auto* object = dynamic_cast<ReaderTextAccessible*>(QAccessible::queryAccessibleInterface(readingWidget));
  if (!object) return;
  const KeptRead& kept = MainViewRead();
  const LessonAsRead& lesson = kept.read;
  const QString& text = kept.text;
  const int caret = lesson.topOffset;
  const QString heading = ShownHeading();
  if (object->announcedLesson != 0 && Settings.currentLesson != object->announcedLesson) {
    // Another lesson is another document, told as a new object that takes
    // the focus, as a new page is: a screen reader then announces it by its
    // heading. (A change of name alone reaches it without the new name.)
    QAccessibleEvent gone(object, QAccessible::ObjectDestroyed);
    platform::NotifyAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(object));
    object = dynamic_cast<ReaderTextAccessible*>(QAccessible::queryAccessibleInterface(readingWidget));
    if (!object) return;
    object->announcedLesson = Settings.currentLesson;
    object->announcedText = text;
    object->announcedCaret = caret;
    object->announcedHeading = heading;
    QAccessibleEvent created(object, QAccessible::ObjectCreated);
    platform::NotifyAccessibility(&created);
    if (readingWidget->hasFocus()) {
      QAccessibleEvent focus(object, QAccessible::Focus);
      platform::NotifyAccessibility(&focus);
    }
    return;
  }
  object->announcedLesson = Settings.currentLesson;
  // The text first, then the caret in it: a screen reader reads the line at
  // the caret after a line or page key.
  const bool newText = text != object->announcedText;
  if (newText) {
    QAccessibleTextUpdateEvent update(readingWidget, 0, object->announcedText, text);
    object->announcedText = text;
    platform::NotifyAccessibility(&update);
  }
  if (newText || caret != object->announcedCaret) {
    object->announcedCaret = caret;
    QAccessibleTextCursorEvent moved(readingWidget, caret);
    platform::NotifyAccessibility(&moved);
  }
  // A new selection, or none any more, with the caret where it stands.
  const std::optional<TextRange> selected =
      Settings.mainView ? SelectedTextRange(*Settings.mainView, lesson) : std::nullopt;
  const auto same = [](const std::optional<TextRange>& a, const std::optional<TextRange>& b) {
    return a.has_value() == b.has_value() && (!a || (a->start == b->start && a->end == b->end));
  };
  if (!same(selected, object->announcedSelection)) {
    object->announcedSelection = selected;
    QAccessibleTextSelectionEvent chosen(readingWidget, selected ? selected->start : -1, selected ? selected->end : -1);
    chosen.setCursorPosition(caret);
    platform::NotifyAccessibility(&chosen);
  }
  if (heading != object->announcedHeading) {
    object->announcedHeading = heading;
    QAccessibleEvent named(readingWidget, QAccessible::NameChanged);
    platform::NotifyAccessibility(&named);
  }
}
