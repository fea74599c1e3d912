#pragma once
// Turns SIGTERM, SIGHUP and SIGINT into a call from the event loop, so that a
// logout or a kill ends the program through its ordinary shutdown.
#include <functional>

namespace platform {

// Needs the Qt application object. onTerminate runs once per signal, from
// the event loop, never inside the signal handler.
void WatchTerminationSignals(std::function<void()> onTerminate);

}  // namespace platform
