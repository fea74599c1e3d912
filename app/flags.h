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
inline constexpr std::uint32_t FlagClickAxisVertical = 0x10000000;  // upper/lower halves
inline constexpr std::uint32_t FlagClickToPage = 0x80000000;        // left click pages

inline constexpr std::uint32_t DefaultFlags = 0xD1140040;
