#pragma once
// Results shared by the reading view and the index view. The layout's codes
// are unsigned 16-bit values passed on without sign extension.
#include <cstdint>

inline constexpr std::int32_t ViewOk = 0;
inline constexpr std::int32_t ViewMissing = -1;     // no view; for painting also no text or lines
inline constexpr std::int32_t ViewBadSize = -5;     // resize to a width or height not above 0
inline constexpr std::int32_t ViewNoText = 2;       // layout asked to lay out no text
inline constexpr std::int32_t ViewBadText = 65532;  // not a valid lesson
inline constexpr std::int32_t ViewNoMemory = 65534; // memory ran out during layout
