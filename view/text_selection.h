#pragma once
// What a view's selection covers: its two ends in reading order, and the
// selections a double click (a word) and a triple click (a paragraph) make.
#include <cstdint>
#include <optional>

#include "view/reading_order.h"
#include "view/reading_view.h"

// The first and last place (both included) the selection covers in reading
// order; none when nothing is selected or an end lies outside every run.
struct PlaceSpan {
  std::uint16_t first;
  std::uint16_t last;
};
std::optional<PlaceSpan> SelectedPlaces(const ReadingView& view);
std::optional<PlaceSpan> PlacesOf(const std::uint8_t* text, const ViewSelection& selection);

// The word holding the letter at offset: the letters of its run up to a
// space either way (a space alone is its own word). Its anchor is its first
// letter in reading order. Nothing shown when offset is in no run.
ViewSelection WordSelection(const std::uint8_t* text, std::uint16_t offset);

// The paragraph holding the letter at offset: its whole run (a rule alone).
ViewSelection RunSelection(const std::uint8_t* text, std::uint16_t offset);

// The selection with its active end moved to offset, its anchor kept; when
// nothing was selected, the selection from offset to offset.
ViewSelection ExtendedSelection(const ViewSelection& selection, std::uint16_t offset);
