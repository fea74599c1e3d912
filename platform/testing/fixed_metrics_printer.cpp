/*
 * Logs document and page calls as events and cuts the inherited list of drawing calls into pages.
 */
#include "platform/testing/fixed_metrics_printer.h"

namespace platform {

int FixedMetricsPrinter::StartDoc(std::u16string_view documentName) {
  events.push_back(u"StartDoc " + std::u16string(documentName));
  return startDocAnswer;
}

int FixedMetricsPrinter::StartPage() {
  events.push_back(u"StartPage");
  int answer = 1;
  // Queued answers are used up one per call; after that every start succeeds.
  if (!startPageAnswers.empty()) {
    answer = startPageAnswers.front();
    startPageAnswers.erase(startPageAnswers.begin());
  }
  // A refused start opens no page, so later drawing still counts towards the page before.
  if (answer > 0) pageStarts.push_back(calls.size());
  return answer;
}

int FixedMetricsPrinter::EndPage() {
  events.push_back(u"EndPage");
  return 1;
}

int FixedMetricsPrinter::EndDoc() {
  events.push_back(u"EndDoc");
  return 1;
}

std::vector<DrawCall> FixedMetricsPrinter::Page(std::size_t i) const {
  if (i >= pageStarts.size()) return {};
  // The last page runs to the end of calls: with starts 0 and 3 and five calls, page 1 holds calls
  // 3 and 4.
  const std::size_t end = i + 1 < pageStarts.size() ? pageStarts[i + 1] : calls.size();
  return {calls.begin() + static_cast<std::ptrdiff_t>(pageStarts[i]),
          calls.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace platform
