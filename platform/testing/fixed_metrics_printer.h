#pragma once
// A printer over the fixed-metrics device context: draws nothing, records
// every drawing call and every document and page call, so tests can say
// what each page got.
#include <string>
#include <vector>

#include "platform/testing/fixed_metrics_dc.h"
#include "platform/print/printer.h"

namespace platform {

class FixedMetricsPrinter : public FixedMetricsDC, public PageDevice {
 public:
  using FixedMetricsDC::FixedMetricsDC;

  int StartDoc(std::u16string_view documentName) override;
  int StartPage() override;
  int EndPage() override;
  int EndDoc() override;

  // "StartDoc <name>", "StartPage", "EndPage", "EndDoc", in order.
  std::vector<std::u16string> events;
  // For each page started, the index in calls of its first drawing call.
  std::vector<std::size_t> pageStarts;
  // Answers of the calls (above 0: success). startPageAnswers, when not
  // empty, answers the StartPage calls in turn.
  int startDocAnswer = 1;
  std::vector<int> startPageAnswers;

  // The drawing calls of page i (0-based).
  std::vector<DrawCall> Page(std::size_t i) const;
};

}  // namespace platform
