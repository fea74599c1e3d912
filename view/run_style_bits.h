/*
 * Masks for a style byte and a measure byte come from the content header when it is found,
 * otherwise from the constants below.
 */
#pragma once
// The lesson's style and measure bits as the view reads them.
#if __has_include("content/article_run.h")
#include "content/article_run.h"
#else
#include <cstdint>
inline constexpr std::uint8_t RunPlain = 0x01;
inline constexpr std::uint8_t RunSmall = 0x02;
inline constexpr std::uint8_t RunLarge = 0x04;
inline constexpr std::uint8_t RunRule = 0x07;
inline constexpr std::uint8_t RunBold = 0x08;
inline constexpr std::uint8_t RunReversed = 0x10;
inline constexpr std::uint8_t RunAlignRight = 0x20;
inline constexpr std::uint8_t RunAlignCentre = 0x40;
inline constexpr std::uint8_t RunAlignMask = 0x60;
inline constexpr std::uint8_t RunGap = 0x80;
inline constexpr std::uint8_t MeasureIndent = 0x3F;
inline constexpr std::uint8_t MeasureHang = 0xC0;
// Measure 0x85 splits into hang 0x80 >> 6 = 2 and indent 5.
inline constexpr int MeasureHangShift = 6;
// All three low bits must be set; a nonzero test would take plain 0x01 for a rule.
constexpr bool IsRuleStyle(std::uint8_t style) { return (style & RunRule) == RunRule; }
#endif
