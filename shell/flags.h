#pragma once
// Masks of the Flags word. The word is read and saved whole, so bits that
// nothing here names survive unchanged.
#include <cstdint>

inline constexpr std::uint32_t FlagScrollBar = 0x00000040;       // vertical scroll bar
inline constexpr std::uint32_t FlagScrollBarLeft = 0x00000080;   // ... on the left (counts as a bar)
inline constexpr std::uint32_t FlagReverse = 0x00000800;         // reverse display strings
inline constexpr std::uint32_t FlagKeyPageStepMask = 0x00700000; // Page Up/Down step field
inline constexpr int FlagKeyPageStepShift = 20;
inline constexpr std::uint32_t FlagClickPageStepMask = 0x07000000;  // click-to-page step field
inline constexpr int FlagClickPageStepShift = 24;
inline constexpr std::uint32_t FlagClickAxisVertical = 0x10000000;  // set: upper/lower halves, else left/right
inline constexpr std::uint32_t FlagClickToPage = 0x80000000;        // left click pages

inline constexpr std::uint32_t DefaultFlags = 0xD1140040;

// The value (0..7) of the key page-step field (bits 20-22) and of the click
// page-step field (bits 24-26).
constexpr std::uint32_t KeyPageStepField(std::uint32_t flags) {
  return (flags & FlagKeyPageStepMask) >> FlagKeyPageStepShift;
}
constexpr std::uint32_t ClickPageStepField(std::uint32_t flags) {
  return (flags & FlagClickPageStepMask) >> FlagClickPageStepShift;
}

// The page step for a field value and the line units the main view painted
// last: half of them for 2 or 4 (rounding toward zero), else one fewer.
constexpr std::int32_t PageStep(std::uint32_t field, std::int32_t linesPainted) {
  return (field == 2 || field == 4) ? linesPainted / 2 : linesPainted - 1;
}

// The main window has a vertical scroll bar when bit 6 or bit 7 is set; bit
// 7 puts it on the left.
constexpr bool HasScrollBar(std::uint32_t flags) { return (flags & (FlagScrollBar | FlagScrollBarLeft)) != 0; }
constexpr bool ScrollBarOnLeft(std::uint32_t flags) { return (flags & FlagScrollBarLeft) != 0; }
