#pragma once
// Reading order over the bytes of a lesson: the runs one after another,
// each read as stored, or backwards when it is stored for display. A
// selection runs between two places in this order.
#include <cstdint>
#include <optional>

// The text of one run: where it starts, its length, and whether it is
// stored for display (read backwards). A rule's text is empty.
struct RunSpan {
  std::uint16_t start;
  std::uint16_t length;
  bool reversed;
};

// The run whose text holds offset (a rule: the offset of its empty text).
// None outside every run.
std::optional<RunSpan> RunAt(const std::uint8_t* text, std::uint16_t offset);

// Finds the runs of offsets that only grow, as a walk down the lines asks
// for them: each run is read once.
class RunCursor {
 public:
  explicit RunCursor(const std::uint8_t* text);
  std::optional<RunSpan> Holding(std::uint16_t offset);

 private:
  const std::uint8_t* text_;
  const std::uint8_t* at_;  // the style byte of the next run to look at
  std::optional<RunSpan> current_;
};

// A byte's place in reading order, and back: runs keep their places and
// within a run read backwards the bytes count from its end. A run's places
// are the offsets of its own text.
constexpr std::uint16_t ReadingPlace(const RunSpan& run, std::uint16_t offset) {
  return run.reversed ? static_cast<std::uint16_t>(2 * run.start + run.length - 1 - offset) : offset;
}

// The stored bytes of a piece (from offset, count bytes of the run) whose
// places lie from first to last (both included): a stretch from..to, to
// not included, empty when from == to.
struct StoredPart {
  std::uint16_t from;
  std::uint16_t to;
};
StoredPart PartInPlaces(const RunSpan& run, std::uint16_t offset, std::int32_t count, std::uint16_t first,
                        std::uint16_t last);
