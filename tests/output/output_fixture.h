#pragma once
// What the output tests share: lessons built run by run, a clipboard the
// test controls, the message boxes recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/letter_code.h"
#include "platform/system/clipboard.h"
#include "shell/flags.h"
#include "platform/base/heap.h"
#include "shell/settings_record.h"
#include "tests/support/message_recorder.h"
#include "platform/system/services.h"
#include "tests/support/scoped_hook.h"
#include "tests/view/view_fixture.h"

// A clipboard that holds a text, a picture, both or neither, and can refuse
// to be opened. Reading gives its text alone; writing a text replaces every
// format on it, as the system's does.
struct FakeClipboard {
  std::optional<std::u16string> text;
  std::optional<std::vector<std::uint8_t>> picture;
  bool readable = true;
  bool writable = true;
  int writes = 0;
};

// A picture on the clipboard: the first bytes of a PNG file stand for it.
inline const std::vector<std::uint8_t> TinyPicture{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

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
         clipboard.picture.reset();
         return true;
       }}};
};
