/*
 * Declares a store of numbers by name, with the caller's default for missing ones.
 */
#pragma once
// TEMPORARY stand-in until the per-user store lands (in memory only).
#include <cstdint>
#include <string_view>
inline constexpr std::string_view SettingsKey = "Software\\Dravenholt\\Quenmoor (Hebrew)";
inline constexpr std::string_view GutterKey = "software\\Dravenholt";
std::int32_t ReadNumber(std::string_view key, std::string_view name, std::int32_t defaultValue);
bool WriteNumber(std::string_view name, std::uint32_t value);
// Fields 2 and 4 step half a page, others a page less one line: 21 lines give 10 or 20.
constexpr std::int32_t PageStep(std::uint32_t field, std::int32_t linesPainted) {
  return (field == 2 || field == 4) ? linesPainted / 2 : linesPainted - 1;
}
