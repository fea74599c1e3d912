#pragma once
// Replaces the message box for one test: every request is recorded and
// answered with OK (or what answer gives), and the previous box comes back
// at the end.
#include <functional>
#include <vector>

#include "platform/ui/services.h"
#include "tests/support/scoped_hook.h"

class MessageRecorder {
 public:
  MessageRecorder() = default;
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  std::vector<platform::MessageBoxRequest> requests;
  std::function<int(const platform::MessageBoxRequest&)> answer;

 private:
  ScopedHook<platform::MessageBoxHook> hook_{&platform::ui::Services::messageBox,
                                             [this](const platform::MessageBoxRequest& r) {
                                               requests.push_back(r);
                                               return answer ? answer(r) : platform::IDOK;
                                             }};
};
