#pragma once
// Allocation with the program's out-of-memory rule: when the heap has no
// block of the size asked, the user is told "There is not enough memory,
// aborting" and the shutdown routine runs (it saves the settings and ends
// the program); the caller gets none and abandons its operation.
#include <cstddef>

// A block from platform::AllocBytes (release it with platform::FreeBytes),
// or none after the message and the shutdown.
void* AllocOrAbort(std::size_t n);

// The routine run when memory runs out (the main window installs its
// Shutdown). Returns the one it replaces; none runs nothing.
using ShutdownRoutine = void (*)();
ShutdownRoutine SetShutdownRoutine(ShutdownRoutine routine);
