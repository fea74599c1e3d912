#pragma once
// The main view over the fixed-metrics device, showing lesson 1 of the
// stored book, with every other lesson loadable and message boxes recorded.
#include <span>

#include "book/book_resources.h"
#include "content/content_blob.h"
#include "platform/base/resource_table.h"
#include "shell/settings_record.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_hook.h"
#include "tests/view/view_fixture.h"

class BookViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ResetSettingsRecord();
    Settings.fontChoice.letterBase = 1488;
    Settings.currentLesson = 1;
    MakeView(300, 200, size_);
    Settings.mainView = view;
    ASSERT_EQ(LayOutText(view, LoadContent(1, nullptr), PreviousText::Keep), 0);
  }
  void TearDown() override {
    Settings.mainView = nullptr;
    ViewTest::TearDown();
  }

  MessageRecorder messages;
  ScopedHook<std::span<const platform::ResourceBlock>> resources_{platform::SetResourceTable, BookResources()};
  int size_ = 12;
};
