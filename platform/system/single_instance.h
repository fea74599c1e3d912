#pragma once
// The rule that only one copy of the reader runs per user. The running copy
// listens on a per-user local socket in a folder only the same user can
// reach; a later start connects, asks it to come forward, and ends (also
// when no answer comes within a second: then it says so). Each end
// checks that the other runs as the same user, so another user's listener is
// never taken for the running copy and another user's requests are ignored.
// A socket left behind by a run that was killed is cleared, not obeyed.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class InstanceClaim {
  Running,     // this process is now the running copy
  Forwarded,   // another copy runs and has been asked to come forward
  Unanswered,  // another copy listens but did not answer within a second
};

// Runs in the running copy with the activation token the later start was
// given by the desktop (XDG_ACTIVATION_TOKEN), or empty without one.
using ForwardRequestHandler = std::function<void(const std::string& activationToken)>;

// Needs the Qt application object. program names the channel (the
// program's command name, the same for every copy). onForwardRequest runs in the running
// copy, from its event loop, when a later start asks it forward (once for
// requests that arrive together, with the newest token among them). A later
// start hands over the activation token it was started with, so that the
// running copy may take the focus where the compositor asks for one (see
// forward_request.h for the line). A connection that does not send its
// request promptly is closed, and only a few are held at once.
InstanceClaim ClaimSingleInstance(std::string_view program, ForwardRequestHandler onForwardRequest);

// Stops listening (the socket file is removed) and closes every connection
// held and the descriptor kept in reserve: called before the settings are
// written, so that the save has descriptors even at the process's limit.
// The copy that runs is ready to answer at once (its window is up): later
// starts stop waiting for it to finish starting. Without it they are let
// in a few seconds after the claim.
void AnswerLaterStarts();

void ReleaseSingleInstance();

// Where the program's socket, <program>-<uid>.socket, lives: $XDG_RUNTIME_DIR
// when it is a folder of the user's own with no access for others, else the
// folder <program>-<uid> (mode 0700, made if missing) in the temporary folder. Empty
// when that folder belongs to someone else or is open to others: the reader
// then runs without the channel.
std::string SingleInstanceSocketPath(std::string_view program);

}  // namespace platform
