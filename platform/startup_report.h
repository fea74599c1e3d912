#pragma once
// Start-up measurements: with QM_REPORT_FIRST_PAINT set, a program prints
// the monotonic clock when it first shows its content, then ends at once.
// The start-up benchmark reads that line.
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

inline bool FirstPaintReportWanted() { return std::getenv("QM_REPORT_FIRST_PAINT") != nullptr; }

[[noreturn]] inline void ReportFirstPaintAndExit() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  std::_Exit(0);
}

}  // namespace platform
