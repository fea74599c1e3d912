#pragma once
// The one application object of a test binary, made on first use and kept
// to the end of the process (destroying it among the static objects at exit
// would race Qt's own cleanup). Closing the last window does not quit it.
#include <QApplication>

QApplication& TestApplication();
