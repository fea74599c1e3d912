#pragma once
// Start-up measurements: with QM_REPORT_FIRST_PAINT set, a program prints
// the monotonic clock once, when it first shows its content, and goes on as
// always (the start-up benchmark reads the line, then ends the program the
// ordinary way).
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {

inline bool FirstPaintReportWanted() { return std::getenv("QM_REPORT_FIRST_PAINT") != nullptr; }

// Prints the line the first time only.
inline void ReportFirstPaint() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
}

}  // namespace platform
