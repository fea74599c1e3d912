/*
 * Installs a hook on construction that answers each request with IDOK, and puts the previous hook
 * back on destruction.
 */
#pragma once
// Replaces the message box for one test and records every request.
#include <utility>
#include <vector>

#include "platform/message_box.h"

class MessageRecorder {
 public:
  MessageRecorder()
      : previous_(platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& r) {
          requests.push_back(r);
          return platform::IDOK;
        })) {}
  ~MessageRecorder() { platform::SetMessageBoxHook(std::move(previous_)); }
  // The hook holds this object's address, so a copy would not receive any requests itself.
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  std::vector<platform::MessageBoxRequest> requests;

 private:
  platform::MessageBoxHook previous_;
};
