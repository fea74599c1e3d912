#pragma once
// The rule that only one copy of the reader runs per user. The running copy
// listens on a per-user local socket that only the same user can open; a
// later start connects, asks it to come forward, and ends. A socket left
// behind by a run that was killed is cleared, not obeyed.
#include <functional>
#include <string>

namespace platform {

enum class InstanceClaim {
  Running,    // this process is now the running copy
  Forwarded,  // another copy runs and has been asked to come forward
};

// Needs the Qt application object. onForwardRequest runs in the running
// copy, from its event loop, each time a later start asks it forward.
InstanceClaim ClaimSingleInstance(std::function<void()> onForwardRequest);

// Stops listening (the socket file is removed).
void ReleaseSingleInstance();

// Where the socket lives: $XDG_RUNTIME_DIR (else the temporary folder),
// named with the user's id.
std::string SingleInstanceSocketPath();

}  // namespace platform
