// Start-up: from process start to the first painted lesson, and the peak
// memory of the run, for the reader, a minimal Qt Widgets program and a
// peer of the reader's shape in the same run. Then a resize of the reader's
// window with the longest lesson.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/init_instance_qt.h"
#include "shell/main_view.h"
#include "app/main_window_qt.h"
#include "bench/support/reader_start.h"
#include "platform/ui/drawing_surface_qt.h"
#include "shell/settings_record.h"
#include "shell/settings_store.h"
#include "app/shutdown.h"
#include "book/book_resources.h"
#include "content/content_blob.h"
#include "platform/draw/device_context_qt.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "platform/base/resource_table.h"
#include "platform/ui/window_ops_qt.h"
#include "view/reading_view.h"

extern char** environ;

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct StartResult {
  double milliseconds = 0;
  long peakKb = 0;
  bool ok = false;
};

// Starts program with a fresh per-user folder and waits for its report of
// the first paint; the peak memory comes from the ended child's usage. The
// reader finds a font stored, as on every start but the first (which asks
// for one).
StartResult StartAndMeasure(const char* program, const char* argument = nullptr) {
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  WriteText("FontName", u"DejaVu Sans");
  const std::string config = "XDG_CONFIG_HOME=" + home.filePath("config").toStdString();
  const std::string runtime = "XDG_RUNTIME_DIR=" + home.path().toStdString();
  std::vector<std::string> env = {config, runtime, "QM_REPORT_FIRST_PAINT=1",
                                  "QT_QPA_PLATFORM=" + qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toStdString()};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) &&
        std::strncmp(*e, "QT_QPA_PLATFORM=", 16)) {
      env.emplace_back(*e);
    }
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
  const long long start = MonotonicNs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  // The report is one line at the first paint; then the program is ended as a
  // logout ends it, and its peak memory comes with its end.
  std::string text;
  char buffer[256];
  for (ssize_t n; text.find('\n') == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  kill(pid, SIGTERM);
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {}
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  long long painted = 0;
  if (std::sscanf(text.c_str(), "first-paint %lld", &painted) != 1) return {};
  return {static_cast<double>(painted - start) / 1e6, usage.ru_maxrss, true};
}

void BM_StartUpAgainstMinimalWindow(benchmark::State& state) {
  double reader = 0, minimal = 0, text = 0, peer = 0;
  long readerKb = 0, minimalKb = 0, textKb = 0, peerKb = 0;
  for (auto _ : state) {
    const StartResult m = StartAndMeasure(QM_MINIMAL_PATH);
    const StartResult t = StartAndMeasure(QM_MINIMAL_PATH, "text");
    const StartResult p = StartAndMeasure(QM_MINIMAL_PATH, "peer");
    const StartResult r = StartAndMeasure(QM_READER_PATH);
    if (!m.ok || !t.ok || !p.ok || !r.ok) {
      state.SkipWithError("a program did not report its first paint");
      return;
    }
    state.SetIterationTime(r.milliseconds / 1000.0);
    reader += r.milliseconds;
    minimal += m.milliseconds;
    text += t.milliseconds;
    peer += p.milliseconds;
    textKb = std::max(textKb, t.peakKb);
    peerKb = std::max(peerKb, p.peakKb);
    readerKb = std::max(readerKb, r.peakKb);
    minimalKb = std::max(minimalKb, m.peakKb);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["reader_ms"] = reader / n;
  state.counters["minimal_ms"] = minimal / n;
  state.counters["time_ratio"] = reader / minimal;
  state.counters["reader_peak_kb"] = static_cast<double>(readerKb);
  state.counters["minimal_peak_kb"] = static_cast<double>(minimalKb);
  // The same with one line of text drawn: what the toolkit's fonts add.
  state.counters["text_window_ms"] = text / n;
  state.counters["text_window_peak_kb"] = static_cast<double>(textKb);
  state.counters["memory_ratio"] = static_cast<double>(readerKb) / static_cast<double>(minimalKb);
  // A peer of the reader's shape: menu bar, toolbar, one line of Hebrew.
  state.counters["peer_ms"] = peer / n;
  state.counters["peer_peak_kb"] = static_cast<double>(peerKb);
  state.counters["time_per_peer"] = reader / peer;
  state.counters["memory_per_peer"] = static_cast<double>(readerKb) / static_cast<double>(peerKb);
}
BENCHMARK(BM_StartUpAgainstMinimalWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The number of the longest stored lesson.
int LongestLesson() {
  int longest = 1;
  std::size_t longestSize = 0;
  for (int n = 1; n <= 5; ++n) {
    const platform::ResourceBlock* block = platform::FindResource(ContentResourceId(n));
    const std::size_t size = block && block->size >= 10 ? (block->data[8] << 8 | block->data[9]) : 0;
    if (size > longestSize) {
      longestSize = size;
      longest = n;
    }
  }
  return longest;
}

// A change of the client area's size: the view laid out again for the new
// width and painted into the backing image, as the window does on resize.
void BM_ResizeLongestLesson(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench_startup";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
  PrepareReaderStart();
  WriteNumber("Lesson", static_cast<std::uint32_t>(LongestLesson()));
  auto* window = static_cast<MainWindowQt*>(OpenMainWindow(1));
  QCoreApplication::processEvents();
  platform::DrawingSurface* surface = window->surface();
  const int height = surface->height();
  int i = 0;
  for (auto _ : state) {
    const int width = (i++ % 2) ? 620 : 560;
    surface->resize(width, height);  // the resize event lays out and paints
    static_cast<platform::QtDeviceContext*>(surface->GetDC())->Flush();
  }
  state.counters["lines"] = Settings.mainView->lineCount;
  window->close();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_ResizeLongestLesson)->Unit(benchmark::kMicrosecond);

}  // namespace
