/*
 * Presents the chooser's outline to screen readers through Qt's accessibility interfaces, as a
 * tree widget with one item per shown line. Items hold only an ordinal among the shown lines and
 * look the line up in ChooseSectionState.view at each query, so they follow scrolling and the
 * opening of sections. The tree makes items on demand and remembers what was last announced.
 * NotifyOutlineFocus compares the marked line with that memory and sends just the differences,
 * once InstallOutlineAccessibility has registered the widget.
 */
#include "index/outline_accessible_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <map>

#include "content/index_record.h"
#include "index/choose_section.h"
#include "index/index_paint.h"
#include "index/outline_focus.h"
#include "index/outline_text.h"
#include "platform/ui/accessible_notice_qt.h"

namespace {

IndexView* View() { return ChooseSectionState.view; }

// The index of the shown line with ordinal k, or -1.
std::int32_t ShownLine(const IndexView* view, int k) {
  if (!view || !view->lines) return -1;
  for (std::int32_t i = 0; i < view->lineCount; ++i) {
    // k drops only at shown lines: with shown, hidden, shown and k = 1, the first line takes k to
    // 0, the hidden one is passed over and index 2 is returned.
    if ((view->lines[i].style & IndexVisible) && k-- == 0) return i;
  }
  return -1;
}

// The inverse of ShownLine: the number of shown lines before index is the ordinal of a shown line
// at index.
int OrdinalOf(const IndexView* view, std::int32_t index) {
  int k = 0;
  for (std::int32_t i = 0; i < index; ++i) k += (view->lines[i].style & IndexVisible) != 0;
  return k;
}

// Where the line is painted in the widget; empty when it is not painted.
QRect PaintedRect(IndexView* view, std::int32_t index) {
  std::int32_t y = view->originY;
  std::int32_t free = view->height;
  // Walks down from the top line, using up the view's height; a line that would not fit whole ends
  // the walk, so lines below it have no rectangle. Hidden lines take no height.
  for (const IndexLine* line = FindIndexStartLine(view); line < IndexEndLine(view) && line->height <= free; ++line) {
    if (!(line->style & IndexVisible)) continue;
    // The rectangle takes in the glyph to the right of the text: a text 100 wide gives 100 + 4 + 9
    // = 113.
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
  // The ordinal names a place, not a record: when a section above opens or closes, the same item
  // may stand for another line.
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
    // The keyboard's mark serves as both focus and selection, so the two states always agree.
    s.focused = s.selected = View()->focusLine == Index();
    if (line->id & IdHeading) {
      s.expandable = true;
      s.expanded = (line->style & IndexExpanded) != 0;
      s.collapsed = !s.expanded;
    }
    // A line scrolled out of the painted part is still a child of the tree, but is reported as not
    // visible.
    if (rect().isEmpty()) s.invisible = s.offscreen = true;
    return s;
  }

 private:
  std::int32_t Index() const { return ShownLine(View(), ordinal_); }
  const IndexLine* Line() const {
    const std::int32_t i = Index();
    return i < 0 ? nullptr : View()->lines + i;
  }

  OutlineAccessible* tree_;
  int ordinal_;
};

// A QPointer turns null when the widget is destroyed, which the checks in isValid, rect and the
// focus watch rely on.
QPointer<QWidget>& OutlineWidget() {
  static QPointer<QWidget> widget;
  return widget;
}

class OutlineAccessible : public QAccessibleWidget {
 public:
  explicit OutlineAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Tree) {}
  ~OutlineAccessible() override {
    // Registered items belong to Qt's accessibility cache, not to the map, so they are deleted
    // through their ids. They must not outlive the tree they point to.
    for (const auto& [ordinal, id] : items_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return View() ? View()->visibleCount : 0; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto found = items_.find(index);
    if (found == items_.end()) {
      // Registration hands the item to Qt's cache; the map keeps just the id, so asking again for
      // the same ordinal gives the same object.
      auto* item = new OutlineItemAccessible(const_cast<OutlineAccessible*>(this), index);
      found = items_.emplace(index, QAccessible::registerAccessibleInterface(item)).first;
    }
    return QAccessible::accessibleInterface(found->second);
  }
  // Finds only items that child has already made; any other interface gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [ordinal, id] : items_) {
      if (QAccessible::accessibleInterface(id) == child) return ordinal;
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    IndexView* view = View();
    if (!IndexFocusedLine(view)) return nullptr;
    // focusLine counts hidden lines too, whereas children are numbered by shown lines alone, hence
    // the conversion.
    return child(OrdinalOf(view, view->focusLine));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      // Lines not painted have an empty rectangle and so never match the point.
      if (child(i)->rect().contains(x, y)) return child(i);
    }
    return nullptr;
  }

  // Gives the shown line with this ordinal an item object of its own anew.
  void RenewItem(int ordinal) {
    const auto found = items_.find(ordinal);
    if (found == items_.end()) return;
    // With the id gone from cache and map, the next child call for this ordinal builds a new
    // object.
    QAccessible::deleteAccessibleInterface(found->second);
    items_.erase(found);
  }

  // What was last told, to tell only changes; -2: nothing yet.
  std::int32_t toldLine = -2;
  // No child has the index -1, so the first notice finds no earlier item to take the focus from.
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
  // Qt offers the factory every object that needs an interface; null leaves the others to their
  // usual one.
  if (!object || object != OutlineWidget()) return nullptr;
  return new OutlineAccessible(OutlineWidget());
}

// When the outline takes the input focus, the mark is told as the focused
// item once the toolkit has told the tree: a screen reader then reads the
// lesson marked on opening, not just "tree".
class FocusWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && watched == OutlineWidget()) {
      QMetaObject::invokeMethod(
          this,
          [] {
            if (!OutlineWidget() || !platform::AccessibilityNoticesWanted()) return;
            // Forgetting the told line makes NotifyOutlineFocus announce the mark even when it has
            // not moved since the last notice.
            if (auto* tree = dynamic_cast<OutlineAccessible*>(QAccessible::queryAccessibleInterface(OutlineWidget())))
              tree->toldLine = -2;
            NotifyOutlineFocus(OutlineWidget());
          },
          Qt::QueuedConnection);
    }
    // The event is only observed and goes on to the widget.
    return false;
  }
};

}  // namespace

void InstallOutlineAccessibility(QWidget* outlineWidget) {
  // The static runs the installation once per process, however often the chooser is opened.
  static const bool installed = (QAccessible::installFactory(MakeOutlineAccessible), true);
  (void)installed;
  OutlineWidget() = outlineWidget;
  // The watch is a child of the widget and is deleted with it, which also drops a queued call
  // still waiting.
  if (outlineWidget) outlineWidget->installEventFilter(new FocusWatch(outlineWidget));
}

void NotifyOutlineFocus(QWidget* outlineWidget) {
  if (!platform::AccessibilityNoticesWanted()) return;
  auto* tree = dynamic_cast<OutlineAccessible*>(QAccessible::queryAccessibleInterface(outlineWidget));
  if (!tree) return;
  const IndexLine* line = IndexFocusedLine(View());
  if (!line) return;
  const std::int32_t at = View()->focusLine;
  const int ordinal = OrdinalOf(View(), at);
  if (at == tree->toldLine && line->style != tree->toldStyle) {
    // The marked heading opened or closed. The state change is told, and
    // since it reaches no screen reader through the toolkit's bridge, the
    // item is told anew as an object of its own that takes the focus, read
    // with its new state.
    QAccessible::State changed;
    // In a change event the set bits name the states that changed, not their new values; those are
    // read from the item's state.
    changed.expanded = changed.collapsed = true;
    QAccessibleStateChangeEvent event(tree->child(ordinal), changed);
    platform::NotifyAccessibility(&event);
    // Renewed only after the event above, which still refers to the old object; the focus event
    // below then creates the new one.
    tree->RenewItem(ordinal);
  } else if (at == tree->toldLine) {
    // Same line and same style: a key or click that changed nothing about the mark stays silent.
    return;
  } else if (QAccessibleInterface* left = tree->child(tree->toldItem); left && tree->toldItem != ordinal) {
    // The item that had the focus tells that it lost it; then the new one takes it.
    QAccessible::State changed;
    changed.focused = true;
    QAccessibleStateChangeEvent event(left, changed);
    platform::NotifyAccessibility(&event);
  }
  QAccessibleEvent focus(tree->child(ordinal), QAccessible::Focus);
  platform::NotifyAccessibility(&focus);
  // Recorded after the events, as the branches above compare with the previous values.
  tree->toldLine = at;
  tree->toldItem = ordinal;
  tree->toldStyle = line->style;
}
