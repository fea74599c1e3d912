// One subject of the peak memory benchmark, in a process of its own (peak
// RSS is the process's): the reader's window, or a QTextBrowser showing the
// same lesson as the reader exports it, at 1600 x 1000 on the longest stored
// lesson at 28 points, after 20 Down presses from the middle. Prints the
// process's peak RSS in KiB (VmHWM).
#include <QTextBrowser>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/reader_window.h"
#include "bench/support/text_peers.h"

namespace {

constexpr int kPresses = 20;
constexpr int kPoints = 28;

long PeakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string subject = argc > 1 ? argv[1] : "";
  if (subject != "reader" && subject != "text-browser") {
    std::fprintf(stderr, "usage: %s reader|text-browser\n", argv[0]);
    return 2;
  }
  bench::Application();
  if (subject == "reader") {
    bench::ReaderWindow reader(bench::Lesson::Longest, kPoints);
    for (int i = 0; i < kPresses; ++i) reader.Press(Qt::Key_Down);
    std::printf("%ld\n", PeakKiB());
  } else {
    PrepareReaderStart();  // the book's resources, for its lesson
    const auto browser = bench::TextPeer::Make<QTextBrowser>(
        bench::ExportedText(bench::LessonBytes(bench::Lesson::Longest)), kPoints, 0);
    for (int i = 0; i < kPresses; ++i) browser->Press(Qt::Key_Down);
    std::printf("%ld\n", PeakKiB());
  }
  std::fflush(stdout);
  return 0;
}
