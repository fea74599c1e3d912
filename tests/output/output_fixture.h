#pragma once
// What the output tests share: lessons built run by run, a clipboard the
// test controls, the message boxes recorded.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/letter_code.h"
#include "platform/system/clipboard.h"
#include "shell/flags.h"
#include "platform/base/heap.h"
#include "shell/settings_record.h"
#include "tests/support/message_recorder.h"
#include "platform/system/services.h"
#include "tests/support/scoped_hook.h"
#include "tests/view/view_fixture.h"

// A clipboard that holds a text, or no text (empty or a picture), and can
// refuse to be opened.
struct FakeClipboard {
  std::optional<std::u16string> text;
  bool readable = true;
  bool writable = true;
  int writes = 0;
};

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsRecord();
    Settings.fontChoice.letterBase = 1488;
  }
  void TearDown() override { ReleaseConversionBuffer(&SharedConversionBuffer); }

  void SetDisplay(std::int32_t base, bool reverse) {
    Settings.fontChoice.letterBase = base;
    if (reverse) {
      Settings.flags |= FlagReverse;
    } else {
      Settings.flags &= ~FlagReverse;
    }
  }

  FakeClipboard clipboard;
  MessageRecorder messages;
  ScopedHook<platform::ClipboardAccess> clipboardAccess_{
      &platform::system::Services::clipboard,
      {[this]() -> std::optional<std::u16string> {
         if (!clipboard.readable) return std::nullopt;
         return clipboard.text;
       },
       [this](std::u16string_view text) {
         if (!clipboard.writable) return false;
         ++clipboard.writes;
         clipboard.text = std::u16string(text);
         return true;
       }}};
};
