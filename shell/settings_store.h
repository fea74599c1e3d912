#pragma once
// The reads and writes every part of the reader uses on the per-user store.
// Each one opens its key, does its work and closes it again. Blocks handed
// back belong to the caller, who releases them with platform::FreeBytes;
// they come from AllocOrAbort, so running out of memory shows its message,
// runs the shutdown and makes the read give its default, none or fallback.
#include <cstdint>
#include <string_view>

#include "platform/base/global_memory.h"
#include "resources/product_names.h"

// The keys, SettingsKey and GutterKey, are in resources/product_names.h.

// A number: a stored number as it is; a value of any other type is read as
// UTF-16 digits up to its first 0, each unit u making value * 10 + (u - 48)
// in 32-bit arithmetic (nothing rejected, no sign, empty text 0). The
// default when the key or value is missing or cannot be read.
std::int32_t ReadNumber(std::string_view key, std::string_view name, std::int32_t defaultValue);

// The gutter around the main view in pixels, from GutterKey: 10 when it is
// missing, and a stored value outside 0..MaxSurroundingGutter as the nearer
// end (a negative gutter would move the view off the window, and twice the
// gutter must stay a coordinate).
inline constexpr std::int32_t MaxSurroundingGutter = 16383;
std::int32_t ReadSurroundingGutter();

// The value of any type as UTF-16 text, always terminated; none when missing.
char16_t* ReadText(std::string_view name);

// The value's bytes, in a block of exactly its size; none when missing.
std::uint8_t* ReadBytes(std::string_view name);

// As ReadBytes, or the fallback; the byte count goes to length when one is
// given and the value was read.
std::uint8_t* ReadBytesSized(std::string_view name, std::uint8_t* fallback, std::uint32_t* length);

// The value's bytes in a global memory block (no out-of-memory message),
// or the fallback when the value is missing or the block cannot be had.
platform::GlobalHandle ReadBytesGlobal(std::string_view name, platform::GlobalHandle fallback);

// Writers create SettingsKey when missing; true when the value was stored.
bool WriteNumber(std::string_view name, std::uint32_t value);                       // 4 bytes
bool WriteText(std::string_view name, const char16_t* text);                        // units and the 0
bool WriteByteString(std::string_view name, const std::uint8_t* bytes);             // bytes and the 0
bool WriteBytes(std::string_view name, const void* bytes, std::uint32_t count);     // exactly count
