/*
 * Turns selections between the byte offsets the view stores and places in reading order. Each
 * offset is mapped through the run that holds it, so a selection may span runs. Word and paragraph
 * selections find their ends inside one run and anchor at the end read first.
 */
#include "view/text_selection.h"

#include <algorithm>

namespace {

// The letter at a place of a run, and back (the mapping is its own inverse).
std::uint16_t OffsetOfPlace(const RunSpan& run, std::uint16_t place) { return ReadingPlace(run, place); }

ViewSelection Between(const RunSpan& run, std::uint16_t firstPlace, std::uint16_t lastPlace) {
  return {OffsetOfPlace(run, firstPlace), OffsetOfPlace(run, lastPlace), true};
}

}  // namespace

std::optional<PlaceSpan> PlacesOf(const std::uint8_t* text, const ViewSelection& selection) {
  if (!text || !selection.shown) return std::nullopt;
  const std::optional<RunSpan> a = RunAt(text, selection.anchor);
  const std::optional<RunSpan> b = RunAt(text, selection.active);
  if (!a || !b) return std::nullopt;
  const std::uint16_t pa = ReadingPlace(*a, selection.anchor);
  const std::uint16_t pb = ReadingPlace(*b, selection.active);
  // The active end may be read before the anchor: places 30 and 12 give 12 to 30.
  return PlaceSpan{std::min(pa, pb), std::max(pa, pb)};
}

std::optional<PlaceSpan> SelectedPlaces(const ReadingView& view) { return PlacesOf(view.text, view.selection); }

ViewSelection WordSelection(const std::uint8_t* text, std::uint16_t offset) {
  const std::optional<RunSpan> run = text ? RunAt(text, offset) : std::nullopt;
  if (!run) return {};
  // From a space, the scans below would take in the words on both sides.
  if (run->length == 0 || text[offset] == ' ') return {offset, offset, true};
  std::uint16_t from = offset, to = offset;
  while (from > run->start && text[from - 1] != ' ') --from;
  while (to + 1 < run->start + run->length && text[to + 1] != ' ') ++to;
  // The scans go in byte order; where a run reads the other way, from has the later place, so the
  // ends are sorted.
  const std::uint16_t p = ReadingPlace(*run, from), q = ReadingPlace(*run, to);
  return Between(*run, std::min(p, q), std::max(p, q));
}

ViewSelection RunSelection(const std::uint8_t* text, std::uint16_t offset) {
  const std::optional<RunSpan> run = text ? RunAt(text, offset) : std::nullopt;
  if (!run) return {};
  // Without this, length - 1 would name the byte before the run.
  if (run->length == 0) return {run->start, run->start, true};
  return Between(*run, run->start, static_cast<std::uint16_t>(run->start + run->length - 1));
}

ViewSelection ExtendedSelection(const ViewSelection& selection, std::uint16_t offset) {
  if (!selection.shown) return {offset, offset, true};
  return {selection.anchor, offset, true};
}
