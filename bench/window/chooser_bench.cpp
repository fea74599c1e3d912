// Ctrl+D in the reader's window (Qt offscreen, or the platform QT_QPA_PLATFORM
// names): from the command as its shortcut sends it to the chooser's first paint, beside a plain Qt dialog of the same size with a
// QTreeWidget of the same titles, shown modally up to its list's first paint,
// in the same run. Both dialogs are ended from their first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/init_instance_qt.h"
#include "app/main_window_qt.h"
#include "bench/support/reader_start.h"
#include "bench/support/reader_window.h"
#include "bench/support/side_by_side.h"
#include "index/choose_section.h"
#include "index/choose_section_qt.h"
#include "index/outline_text.h"
#include "platform/ui/drawing_surface_qt.h"
#include "resources/resource_ids.h"
#include "shell/commands.h"
#include "shell/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Application;

// Notes the first paint of a widget inside the watched dialog and ends the
// dialog from the event loop.
class FirstPaint : public QObject {
 public:
  FirstPaint() { Application().installEventFilter(this); }
  ~FirstPaint() override { Application().removeEventFilter(this); }

  // The widgets whose paint counts: the dialog's list or its drawing area.
  std::function<bool(QWidget*)> counts;
  std::function<void()> onPaint;  // while the dialog is open, before it ends
  Clock::time_point at;
  bool painted = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted && object->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(object);
      if (counts && counts(widget)) {
        QTimer::singleShot(0, widget, [this, widget] {
          painted = true;
          at = Clock::now();
          if (onPaint) onPaint();
          if (auto* dialog = qobject_cast<QDialog*>(widget->window())) dialog->reject();
        });
      }
    }
    return false;
  }
};

// The chooser's drawing area: the client of the surface in the dialog.
bool ChooserClient(QWidget* widget) {
  if (widget->window()->objectName() != QLatin1String("ChooseSection")) return false;
  const auto* surface = dynamic_cast<platform::DrawingSurface*>(widget->parentWidget());
  return surface && surface->Client() == widget;
}

// The titles the chooser shows, read from its view while it is open.
std::vector<QString> ChooserTitles() {
  std::vector<QString> titles;
  const IndexView* view = ChooseSectionState.view;
  for (const IndexLine* line = view->lines; line->style != 0; ++line) {
    const std::u16string title = IndexLineTitle(view, *line);
    titles.push_back(QString::fromUtf16(title.data(), static_cast<qsizetype>(title.size())));
  }
  return titles;
}

void BM_ChooserOpen(benchmark::State& state) {
  Application();
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
  PrepareReaderStart();
  InstallQtChooseSection();
  WriteText("FontName", u"DejaVu Sans");
  WriteNumber("FontSize", 12);
  WriteNumber("Left", 0);
  WriteNumber("Top", 0);
  WriteNumber("Width", 760);
  WriteNumber("Height", 560);
  auto* window = static_cast<MainWindowQt*>(OpenMainWindow(platform::SW_SHOWNORMAL));
  QCoreApplication::processEvents();

  std::vector<QString> titles;
  QSize chooserSize;
  FirstPaint paint;
  auto openChooser = [&] {
    paint.counts = ChooserClient;
    paint.onPaint = [&] {
      if (titles.empty()) titles = ChooserTitles();
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("ChooseSection")) chooserSize = top->size();
    };
    paint.painted = false;
    const Clock::time_point start = Clock::now();
    DispatchCommand(window, CmdChooseArticle);
    return std::chrono::duration<double, std::micro>(paint.at - start).count();
  };
  auto openTree = [&] {
    QDialog dialog(window);
    dialog.resize(chooserSize);
    auto* layout = new QVBoxLayout(&dialog);
    auto* tree = new QTreeWidget(&dialog);
    tree->setHeaderHidden(true);
    tree->setLayoutDirection(Qt::RightToLeft);
    for (const QString& title : titles) new QTreeWidgetItem(tree, QStringList{title});
    layout->addWidget(tree);
    QWidget* viewport = tree->viewport();
    paint.counts = [viewport](QWidget* w) { return w == viewport; };
    paint.onPaint = nullptr;
    paint.painted = false;
    dialog.exec();
    return paint.at;
  };
  // The first opening reads the titles; it and then the first tree dialog are
  // reported on their own (the process's first dialog pays for what Qt and the
  // fonts load once, so the tree dialog's first opening comes off cheaper).
  state.counters["chooser_first_us"] = openChooser();
  const Clock::time_point firstTree = Clock::now();
  state.counters["tree_dialog_first_us"] = std::chrono::duration<double, std::micro>(openTree() - firstTree).count();
  std::vector<double> chooser, tree;
  for (auto _ : state) {
    const double us = openChooser();
    chooser.push_back(us);
    const Clock::time_point start = Clock::now();
    tree.push_back(std::chrono::duration<double, std::micro>(openTree() - start).count());
    state.SetIterationTime(us / 1e6);
  }
  const double a = bench::MedianOf(chooser), b = bench::MedianOf(tree);
  state.counters["chooser_us"] = a;
  state.counters["tree_dialog_us"] = b;
  state.counters["chooser_per_tree_dialog"] = b > 0 ? a / b : 0;
  state.counters["titles"] = static_cast<double>(titles.size());

  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace

BENCHMARK(BM_ChooserOpen)->UseManualTime()->Iterations(21)->Unit(benchmark::kMicrosecond);
