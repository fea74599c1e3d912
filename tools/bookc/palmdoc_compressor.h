#pragma once
// Our PalmDoc LZ77 compressor. It takes the shortest stream over every
// command the format has (literals, verbatim runs of 1..8 bytes,
// back-references of 3..10 bytes at distances 1..2047, overlapping ones too,
// and space pairs), so no stream for the same bytes is smaller.
#include <cstdint>
#include <span>
#include <vector>

std::vector<std::uint8_t> CompressPalmDoc(std::span<const std::uint8_t> data);
