#pragma once
// The per-user store's file: keys below HKEY_CURRENT_USER with typed values,
// kept as text in the registry's export syntax so that a person can read and
// edit it and a Windows registry can import it:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Maker\Product]
//   "FontName"="David"
//   "FontSize"=dword:0000000c
//   "SearchString"=hex:61,62,00
//
// Written as UTF-8 with LF line ends. A text value is written in quotes (with
// \\ and \" escapes) only when its bytes come back exactly from that form:
// UTF-16 with every surrogate paired, no control characters and exactly one
// terminating zero at the end. Any other text value (line breaks, tabs, lone
// surrogates, inner zeros, no terminator, odd size) is written as
// hex(1):..., its exact bytes. A number whose data is not 4 bytes is written
// as hex(4):..., and every other type as hex(N):....
//
// Reading is lenient and never fails as a whole: what cannot be read (a
// broken key line, a value with a bad form or one larger than any the reader
// writes) is skipped and counted, the
// values of a broken key line are skipped up to the next good one, and
// every other value is still read. Also read: CRLF line ends, a UTF-8 or
// UTF-16LE byte order mark, "REGEDIT4" headers, ";" comments, "@" for the
// unnamed value, "=-" (value removed) and "[-...]" (key and subkeys removed).
// Key paths and value names compare without regard to ASCII case.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Value types, with the registry's numbers.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;       // UTF-16LE text with its terminator
inline constexpr std::uint32_t REG_BINARY = 3;   // bytes
inline constexpr std::uint32_t REG_DWORD = 4;    // 32-bit number, little-endian

// The largest value kept, in bytes. The biggest the reader writes is the
// printer settings, a printer's name and a PDF file's path (some 8 KB at the
// longest path); a value beyond this is damage, not settings, and is neither
// read nor written.
inline constexpr std::size_t LargestStoreValue = std::size_t{64} << 10;

struct StoreValue {
  std::uint32_t type = REG_NONE;
  std::vector<std::uint8_t> data;
  bool operator==(const StoreValue&) const = default;
};

struct StoreEntry {
  std::string name;   // UTF-8; empty for the unnamed value
  StoreValue value;
};

struct StoreKey {
  std::string path;   // below HKEY_CURRENT_USER, e.g. "Software\\Maker"
  std::vector<StoreEntry> entries;
};

struct StoreDocument {
  std::vector<StoreKey> keys;     // in the order they first appeared
  std::size_t unreadableLines = 0;  // lines skipped by the last parse
};

StoreDocument ParseStoreText(std::string_view text);
std::string FormatStoreText(const StoreDocument& document);

// True when two key paths or value names are the same, ignoring ASCII case.
bool SameStoreName(std::string_view a, std::string_view b);

// A key exists when it, or a key below it, is in the document.
bool StoreKeyExists(const StoreDocument& document, std::string_view path);
const StoreValue* FindStoreValue(const StoreDocument& document, std::string_view path,
                                 std::string_view name);

// Sets a value, creating its key; a present value keeps its spelling. False
// (and nothing changed) when the path or name could not be written back
// (an empty path or component, control characters, or malformed UTF-8) or
// the value is larger than LargestStoreValue.
bool SetStoreValue(StoreDocument& document, std::string_view path, std::string_view name,
                   const StoreValue& value);

}  // namespace platform
