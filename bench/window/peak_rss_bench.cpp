// Peak RSS of the reader beside QTextBrowser after 20 Down presses on the
// longest stored lesson at 28 points, each subject in a fresh process of
// its own (peak_rss_subject, next to this binary, on the platform and pixel
// ratio this process is given), by turns in every round.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/side_by_side.h"

namespace {

// The subject's peak RSS in KiB, or -1 when it did not tell.
double PeakOf(const std::string& subject) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string command = "'" + (self.parent_path() / "peak_rss_subject").string() + "' " + subject;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return -1;
  long kib = -1;
  if (std::fscanf(out, "%ld", &kib) != 1) kib = -1;
  return pclose(out) == 0 ? static_cast<double>(kib) : -1;
}

void BM_PeakRss_Longest28pt(benchmark::State& state) {
  std::vector<double> reader, browser;
  for (auto _ : state) {
    reader.push_back(PeakOf("reader"));
    browser.push_back(PeakOf("text-browser"));
    if (reader.back() < 0 || browser.back() < 0) {
      state.SkipWithError("a subject did not tell its peak");
      return;
    }
  }
  const double a = bench::MedianOf(reader), b = bench::MedianOf(browser);
  state.counters["reader_kib"] = a;
  state.counters["text_browser_kib"] = b;
  state.counters["reader_per_text_browser"] = a / b;
}

BENCHMARK(BM_PeakRss_Longest28pt)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
