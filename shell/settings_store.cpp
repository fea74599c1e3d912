/*
 * Converts stored values to numbers, text and byte blocks and back. Readers give the caller's
 * default, or null, when the value is missing or no block can be had; only ReadNumber looks at the
 * stored type. Writers lay out the bytes, tag them with a type and pass through WriteSetting,
 * which fixes the key to SettingsKey.
 */
#include "shell/settings_store.h"

#include <algorithm>

#include <cstring>
#include <string>

#include "shell/alloc_or_abort.h"
#include "platform/base/heap.h"
#include "platform/store/user_store.h"

namespace {

// The store's file is the maker's folder and the product's name, given
// before anything reads or writes it.
[[maybe_unused]] const bool StoreNamed = (platform::SetUserStoreName(MakerName, ProductName), true);

std::optional<platform::StoreValue> ReadSetting(std::string_view name) {
  return platform::ReadUserStoreValue(SettingsKey, name);
}

// UTF-16 units of a value's bytes (little-endian), into a zeroed block of
// twice the byte size plus a terminator, so that any value reads as text.
char16_t* UnitsOf(const std::vector<std::uint8_t>& data) {
  // The block is larger than the text needs, and zeroing it supplies the terminator. Three bytes
  // get 8 zeroed bytes: the first two make text[0], the odd third is dropped, and text[1] stays 0.
  auto* text = static_cast<char16_t*>(AllocOrAbort(2 * data.size() + 2));
  if (text == nullptr) return nullptr;
  std::memset(text, 0, 2 * data.size() + 2);
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    text[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  return text;
}

bool WriteSetting(std::string_view name, std::uint32_t type, const void* data, std::size_t size) {
  return platform::WriteUserStoreValue(SettingsKey, name, type, data, size);
}

}  // namespace

std::int32_t ReadNumber(std::string_view key, std::string_view name, std::int32_t defaultValue) {
  const auto value = platform::ReadUserStoreValue(key, name);
  if (!value) return defaultValue;
  const auto& d = value->data;
  if (value->type == platform::REG_DWORD) {
    if (d.size() > 4) return defaultValue;  // does not fit the number: the read fails
    std::uint32_t n = 0;
    // The lowest byte comes first: 0x2C, 0x01 gives 44 + 256 = 300. Missing high bytes count as 0,
    // so an empty value reads as 0.
    for (std::size_t i = 0; i < d.size(); ++i) n |= static_cast<std::uint32_t>(d[i]) << (8 * i);
    return static_cast<std::int32_t>(n);
  }
  char16_t* text = UnitsOf(d);
  if (text == nullptr) return defaultValue;
  std::uint32_t n = 0;
  // Unsigned arithmetic lets long or odd text wrap instead of overflowing a signed number. "12"
  // makes 1, then 12; in "-5" the minus is unit 45 and makes -3, so the result is -25.
  for (const char16_t* u = text; *u != 0; ++u) n = n * 10 + (static_cast<std::uint32_t>(*u) - 48);
  platform::FreeBytes(text);
  return static_cast<std::int32_t>(n);
}

std::int32_t ReadSurroundingGutter() {
  return std::clamp(ReadNumber(GutterKey, "SurroundingGutter", 10), 0, MaxSurroundingGutter);
}

char16_t* ReadText(std::string_view name) {
  const auto value = ReadSetting(name);
  return value ? UnitsOf(value->data) : nullptr;
}

std::uint8_t* ReadBytes(std::string_view name) { return ReadBytesSized(name, nullptr, nullptr); }

std::uint8_t* ReadBytesSized(std::string_view name, std::uint8_t* fallback, std::uint32_t* length) {
  const auto value = ReadSetting(name);
  // The fallback pointer itself is returned, not a copy, so a caller who passes one must know
  // which of the two it got before freeing it.
  if (!value) return fallback;
  auto* bytes = static_cast<std::uint8_t*>(AllocOrAbort(value->data.size()));
  if (bytes == nullptr) return fallback;
  // An empty vector may have a null data pointer, which memcpy must not be given even for 0 bytes.
  if (!value->data.empty()) std::memcpy(bytes, value->data.data(), value->data.size());
  // Written only after a successful read; with the fallback, length keeps what the caller put
  // there.
  if (length != nullptr) *length = static_cast<std::uint32_t>(value->data.size());
  return bytes;
}

platform::GlobalHandle ReadBytesGlobal(std::string_view name, platform::GlobalHandle fallback) {
  const auto value = ReadSetting(name);
  if (!value) return fallback;
  platform::GlobalHandle block = platform::GlobalAlloc(0, value->data.size());
  if (block == nullptr) return fallback;
  void* bytes = platform::GlobalLock(block);
  if (bytes == nullptr) {
    // The block has no other owner yet, so it is freed before the fallback is returned.
    platform::GlobalFree(block);
    return fallback;
  }
  if (!value->data.empty()) std::memcpy(bytes, value->data.data(), value->data.size());
  // Handed over unlocked; the receiver locks it to reach the bytes.
  platform::GlobalUnlock(block);
  return block;
}

bool WriteNumber(std::string_view name, std::uint32_t value) {
  // Shifts fix the byte order whatever the machine's own, matching ReadNumber: 300 is stored as
  // 0x2C, 0x01, 0, 0.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return WriteSetting(name, platform::REG_DWORD, bytes, sizeof bytes);
}

bool WriteText(std::string_view name, const char16_t* text) {
  const std::size_t n = std::char_traits<char16_t>::length(text);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(2 * n + 2);
  // Runs to n inclusive so that the terminator is stored: a text of two units takes 6 bytes.
  for (std::size_t i = 0; i <= n; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(text[i] & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(text[i] >> 8));
  }
  return WriteSetting(name, platform::REG_SZ, bytes.data(), bytes.size());
}

bool WriteByteString(std::string_view name, const std::uint8_t* bytes) {
  // The size comes from the first 0, so bytes must be terminated; data with zeros inside needs
  // WriteBytes.
  return WriteSetting(name, platform::REG_BINARY, bytes, std::strlen(reinterpret_cast<const char*>(bytes)) + 1);
}

bool WriteBytes(std::string_view name, const void* bytes, std::uint32_t count) {
  return WriteSetting(name, platform::REG_BINARY, bytes, count);
}
