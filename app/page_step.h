#pragma once
// The page step of a Flags field for the main view as it was last painted.
#include <cstdint>

// PageStep(field, linesPainted) with the main view's linesPainted (0 while
// there is no main view).
std::int32_t PageStep(std::uint32_t field);
