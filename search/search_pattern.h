#pragma once
// The stored search pattern: letter-code bytes, up to 33 and a 0, in the
// order the lesson bodies are stored. '?' and '*' are its wildcards.
#include <cstdint>

inline constexpr std::uint8_t WildOne = '?';   // any one byte
inline constexpr std::uint8_t WildRun = '*';   // any run of bytes of one run, none included
inline constexpr int SearchPatternLimit = 33;  // bytes before the terminating 0

// Converts the dialog's text (zero-terminated UTF-16) into the pattern:
// letters at the letter base become their letter-code bytes, a space
// followed by another space is dropped, anything else keeps its low 8 bits
// (a unit whose low 8 bits are 0, such as U+0100 or the low half of most
// emoji, becomes a byte no lesson holds, and the pattern goes on after it).
// Cut at 33 bytes.
void SetSearchPattern(const char16_t* text);
