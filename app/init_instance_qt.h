#pragma once
// Start-up over Qt: the entry's work and InitInstance.
class QWidget;

// The single-instance rule, then the main window (OpenMainWindow). None when
// another copy runs (it has been asked forward) or the run already ended.
QWidget* InitInstance(int showCmd);

// InitInstance without the single-instance rule: settings, the current
// lesson, the window, its placement and the first-run font choice.
QWidget* OpenMainWindow(int showCmd);

// The whole program: returns the exit code. Of the command line only the
// program's name is used (it names the program to the desktop).
int RunReader(int argc, char** argv);
