#pragma once
// Two operations timed in turn in one benchmark, so that their ratio comes
// from the same run on the same machine state: the iteration time is the
// first's, and the counters give the median of each and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

inline double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

template <class F>
double MicrosecondsOf(F&& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration: prepareFirst() untimed, first() timed, then the same for
// second. Use with UseManualTime().
template <class P, class A, class Q, class B>
void SideBySide(benchmark::State& state, const std::string& firstName, const std::string& secondName,
                P&& prepareFirst, A&& first, Q&& prepareSecond, B&& second) {
  std::vector<double> a, b;
  for (auto _ : state) {
    prepareFirst();
    const double ta = MicrosecondsOf(first);
    prepareSecond();
    const double tb = MicrosecondsOf(second);
    a.push_back(ta);
    b.push_back(tb);
    state.SetIterationTime(ta / 1e6);
  }
  const double ma = MedianOf(a), mb = MedianOf(b);
  state.counters[firstName + "_us"] = ma;
  state.counters[secondName + "_us"] = mb;
  state.counters[firstName + "_per_" + secondName] = mb > 0 ? ma / mb : 0;
}

// The same with nothing to prepare.
template <class A, class B>
void SideBySide(benchmark::State& state, const std::string& firstName, const std::string& secondName, A&& first,
                B&& second) {
  const auto nothing = [] {};
  SideBySide(state, firstName, secondName, nothing, first, nothing, second);
}

}  // namespace bench
