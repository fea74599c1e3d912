#pragma once
// The wildcard matcher over the text of one run, scanning from a given
// position down to the run's first byte.
#include <cstdint>
#include <span>

// Finds the highest position r <= last (and >= first) at which a match of
// the pattern ends, comparing backwards. '?' matches any one byte; '*' any
// run of bytes, none included, taking the nearest fitting prefix below it.
// A '*' at either end of the pattern matches the empty run, so it never
// makes a match fail; a pattern of nothing but '*' matches nothing. Gives
// the position of the match's last byte, with its length in *length when a
// slot is given, or none.
const std::uint8_t* MatchBackward(const std::uint8_t* first, std::span<const std::uint8_t> pattern,
                                  const std::uint8_t* last, std::uint16_t* length);
