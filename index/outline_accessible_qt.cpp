/*
 * Presents the chooser's outline to Qt's accessibility layer as a tree with one child per shown
 * line. Nothing about a line is copied: an item holds only its ordinal and looks the line up in
 * ChooseSectionState.view at each question, so it may stand for another line once a section opens
 * or closes. InstallOutlineAccessibility registers the factory and records the widget it answers
 * for; the tree then makes items on demand and keeps them by ordinal. NotifyOutlineFocus compares
 * the mark with what the tree last told and sends events for the difference.
 */
#include "index/outline_accessible_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <map>

#include "content/index_record.h"
#include "index/choose_section.h"
#include "index/index_paint.h"
#include "index/outline_focus.h"
#include "index/outline_text.h"

namespace {

IndexView* View() { return ChooseSectionState.view; }

// The index of the shown line with ordinal k, or -1.
std::int32_t ShownLine(const IndexView* view, int k) {
  if (!view || !view->lines) return -1;
  for (std::int32_t i = 0; i < view->lineCount; ++i) {
    // The && lets k drop on shown lines alone. With lines shown, hidden, shown and k = 1, the
    // first lowers k to 0, the second is skipped and the third gives index 2.
    if ((view->lines[i].style & IndexVisible) && k-- == 0) return i;
  }
  return -1;
}

// The inverse of ShownLine for a shown line: the count of shown lines before it is its ordinal.
int OrdinalOf(const IndexView* view, std::int32_t index) {
  int k = 0;
  for (std::int32_t i = 0; i < index; ++i) k += (view->lines[i].style & IndexVisible) != 0;
  return k;
}

// Where the line is painted in the widget; empty when it is not painted.
QRect PaintedRect(IndexView* view, std::int32_t index) {
  std::int32_t y = view->originY;
  std::int32_t free = view->height;
  for (const IndexLine* line = FindIndexStartLine(view); line < IndexEndLine(view) && line->height <= free; ++line) {
    if (!(line->style & IndexVisible)) continue;
    // The rectangle runs 4 + GlyphSize pixels past the text's width, so that it takes in more than
    // the title.
    if (line == view->lines + index) return {line->x, y, line->width + 4 + GlyphSize, line->height};
    y += line->height;
    free -= line->height;
  }
  return {};
}

class OutlineAccessible;

// One shown line, by its place among the shown lines.
class OutlineItemAccessible : public QAccessibleInterface {
 public:
  OutlineItemAccessible(OutlineAccessible* tree, int ordinal) : tree_(tree), ordinal_(ordinal) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    const IndexLine* line = Line();
    if (kind != QAccessible::Name || !line) return {};
    const std::u16string title = IndexLineTitle(View(), *line);
    return QString::fromUtf16(title.data(), static_cast<qsizetype>(title.size()));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::TreeItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    const IndexLine* line = Line();
    if (!line) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    s.selectable = true;
    // The outline has no selection apart from the keyboard's mark, so both states follow
    // focusLine.
    s.focused = s.selected = View()->focusLine == Index();
    if (line->id & IdHeading) {
      s.expandable = true;
      s.expanded = (line->style & IndexExpanded) != 0;
      s.collapsed = !s.expanded;
    }
    // A line scrolled out of the page is still a valid item; only its empty rectangle tells that
    // it is not on screen.
    if (rect().isEmpty()) s.invisible = s.offscreen = true;
    return s;
  }

 private:
  // Gives -1 once too few lines are shown for this ordinal; the item then reports itself invalid
  // until enough are shown again.
  std::int32_t Index() const { return ShownLine(View(), ordinal_); }
  const IndexLine* Line() const {
    const std::int32_t i = Index();
    return i < 0 ? nullptr : View()->lines + i;
  }

  OutlineAccessible* tree_;
  int ordinal_;
};

QPointer<QWidget>& OutlineWidget() {
  static QPointer<QWidget> widget;
  return widget;
}

class OutlineAccessible : public QAccessibleWidget {
 public:
  explicit OutlineAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Tree) {}
  // The items point back to this tree through tree_, so they are deleted with it.
  ~OutlineAccessible() override {
    for (const auto& [ordinal, id] : items_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return View() ? View()->visibleCount : 0; }
  // The range check uses the present count, while items made earlier stay in items_ when lines are
  // hidden. An ordinal thus keeps one interface and one id for the life of the tree.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto found = items_.find(index);
    if (found == items_.end()) {
      auto* item = new OutlineItemAccessible(const_cast<OutlineAccessible*>(this), index);
      found = items_.emplace(index, QAccessible::registerAccessibleInterface(item)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [ordinal, id] : items_) {
      if (QAccessible::accessibleInterface(id) == child) return ordinal;
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    IndexView* view = View();
    if (!IndexFocusedLine(view)) return nullptr;
    return child(OrdinalOf(view, view->focusLine));
  }
  // The point is in screen coordinates, as rect() maps to them. Lines that are not painted have an
  // empty rectangle, which contains no point.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (child(i)->rect().contains(x, y)) return child(i);
    }
    return nullptr;
  }

  // What was last told, to tell only changes.
  std::int32_t toldLine = -2;
  // The ordinal of the item last told as focused; at -1 child() gives none, so the first notice
  // reports no loss of focus.
  int toldItem = -1;
  std::uint8_t toldStyle = 0;

 private:
  mutable std::map<int, QAccessible::Id> items_;
};

bool OutlineItemAccessible::isValid() const { return OutlineWidget() && Line() != nullptr; }
QWindow* OutlineItemAccessible::window() const { return tree_->window(); }
QAccessibleInterface* OutlineItemAccessible::parent() const { return tree_; }
QRect OutlineItemAccessible::rect() const {
  const std::int32_t i = Index();
  if (i < 0 || !OutlineWidget()) return {};
  const QRect local = PaintedRect(View(), i);
  return local.isEmpty() ? QRect() : QRect(OutlineWidget()->mapToGlobal(local.topLeft()), local.size());
}

QAccessibleInterface* MakeOutlineAccessible(const QString&, QObject* object) {
  // Qt offers the factory other objects too; a null answer leaves them to other factories.
  if (!object || object != OutlineWidget()) return nullptr;
  return new OutlineAccessible(OutlineWidget());
}

}  // namespace

void InstallOutlineAccessibility(QWidget* outlineWidget) {
  // The static initializer runs once, so later calls change the widget without registering the
  // factory again.
  static const bool installed = (QAccessible::installFactory(MakeOutlineAccessible), true);
  (void)installed;
  OutlineWidget() = outlineWidget;
}

void NotifyOutlineFocus(QWidget* outlineWidget) {
  if (!QAccessible::isActive()) return;
  auto* tree = dynamic_cast<OutlineAccessible*>(QAccessible::queryAccessibleInterface(outlineWidget));
  if (!tree) return;
  QAccessibleInterface* item = tree->focusChild();
  const IndexLine* line = IndexFocusedLine(View());
  const std::int32_t at = line ? View()->focusLine : -1;
  const std::uint8_t style = line ? line->style : 0;
  if (!item) return;
  // toldLine starts at -2, which no line index equals, so the first notice with a marked line
  // takes this branch. The style is compared only while the mark stays put, since toldStyle
  // belongs to the line told last.
  if (at != tree->toldLine) {
    // The item that had the focus tells that it lost it; then the new one takes it.
    if (QAccessibleInterface* left = tree->child(tree->toldItem); left && left != item) {
      QAccessible::State changed;
      changed.focused = true;
      QAccessibleStateChangeEvent event(left, changed);
      QAccessible::updateAccessibility(&event);
    }
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  } else if (style != tree->toldStyle) {
    QAccessible::State changed;
    // The event takes the states that flipped, not their new values. Opening or closing flips both
    // of these.
    changed.expanded = changed.collapsed = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
  }
  tree->toldLine = at;
  tree->toldItem = tree->indexOfChild(item);
  tree->toldStyle = style;
}
