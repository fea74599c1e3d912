#pragma once
// The one application object of a test binary, made on first use and kept
// to the end of the process (destroying it among the static objects at exit
// would race Qt's own cleanup). Closing the last window does not quit it.
#include <QApplication>
#include <QScreen>

QApplication& TestApplication();

// The same object, made (when this call is the first) on two offscreen
// screens side by side: the left at one device pixel per pixel, the right
// at two, so that a window moved across changes its pixel ratio as on a
// real desktop.
QApplication& TwoScreenTestApplication();

// The same object, made (when this call is the first) with the toolkit's
// own scaling at factor: one offscreen screen of 1600 x 1200 device pixels
// at one device pixel per pixel, shown at factor device pixels per pixel,
// so that the windows' backing stores hold factor pixels per pixel each way.
QApplication& ScaledTestApplication(int factor);

// The screen at the given device pixel ratio, or none.
QScreen* ScreenAtRatio(qreal ratio);
