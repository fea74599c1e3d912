#pragma once
// Line layout: wrapping a lesson's runs into the view's line table.
#include <cstdint>
#include <optional>

#include "platform/draw/device_context.h"
#include "view/reading_view.h"

// What becomes of the text a view holds when it is given another.
enum class PreviousText { Keep, Release };

// Lays text out for the view's width and fonts. With Release the view
// releases its current text first (when it is another block than text).
// Returns a view status; on success the view owns text.
std::int32_t LayOutText(ReadingView* view, std::uint8_t* text, PreviousText previous);

// In: *width the pixels available, *count the bytes offered. Out: how many
// of them fit and their width. The letters are those of the letter base,
// measured in stored order (whether the text is shown reversed or not).
void MeasureFit(platform::DeviceContext* dc, std::int32_t letterBase, const std::uint8_t* bytes,
                std::int32_t* width, std::int32_t* count);
// The same, and extents[i] (room for *count) the width of the first i + 1
// bytes, for each that fits: a shorter cut needs no second measure.
void MeasureFitExtents(platform::DeviceContext* dc, std::int32_t letterBase, const std::uint8_t* bytes,
                       std::int32_t* width, std::int32_t* count, std::int32_t* extents);

// Makes room for LineTableStep more lines. 0, or -2 when memory ran out
// (the entry at index is then zeroed so the table stays terminated).
std::int32_t GrowLineTable(ReadingView* view, std::uint32_t index);

// The topLine at which the last line stands at the bottom of the view, or
// -1 when there are no lines.
std::int32_t ComputeMaxTopLine(ReadingView* view);

// The lesson offset of the first letter on the line at the top of the view
// (the line whose units hold topLine); none without lines.
std::optional<std::uint16_t> FirstVisibleOffset(const ReadingView* view);

// Brings the line holding offset (ends included) to the top: 1, or 0 when no
// line holds it.
std::int32_t ScrollToOffset(ReadingView* view, std::uint16_t offset);
