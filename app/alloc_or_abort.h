#pragma once
// TEMPORARY stand-in until the per-user store lands.
using ShutdownRoutine = void (*)();
ShutdownRoutine SetShutdownRoutine(ShutdownRoutine routine);
