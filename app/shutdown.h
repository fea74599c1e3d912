#pragma once
// The end of a run: the main window's destruction and the shutdown routine
// that saves the settings, releases the view and ends the event loop.
#include "platform/base/window_handle.h"

// Writes the settings and bookmarks (with the placement of the window going
// away, all in one replacement of the store's file), releases the main view,
// ends the event loop. Runs at most once per run (also when memory runs out,
// through AllocOrAbort). A save that fails is told (SaveReportingFailure).
void Shutdown();

// The run is being ended by a logout or a signal: a failed save is told on
// stderr, and a question about it that is up is left.
void NoteEndFromOutside();

// Whether Shutdown has run in this run.
bool ShutdownHasRun();

// Makes Shutdown run again in a new run (each start calls it).
void ArmShutdown();

// The main window is going away (closed, Exit, logout, SIGTERM): its
// placement is saved, then Shutdown runs.
void HandleMainWindowDestroy(platform::WindowHandle window);
