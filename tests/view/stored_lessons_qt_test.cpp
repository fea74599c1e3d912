// Every stored lesson lays out and paints at every width from 1 to 2000
// pixels on the Qt device, without a failure status.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/settings_record.h"
#include "book/book_resources.h"
#include "content/content_blob.h"
#include "content/letter_code.h"
#include "platform/device_context_qt.h"
#include "platform/heap.h"
#include "platform/resource_table.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/support/scoped_hook.h"
#include "tests/view/view_fixture.h"
#include "view/line_layout.h"
#include "view/paint_view.h"

namespace {

class StoredLessonTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    TestApplication();
    ResetSettingsRecord();
    // Set after the reset, so that the reset cannot overwrite it; the view's own font choice uses
    // the same base.
    Settings.fontChoice.letterBase = 1488;
  }
  void TearDown() override { ReleaseConversionBuffer(&SharedConversionBuffer); }
  // As a member it is in place before SetUp runs and lasts until after TearDown, so LoadContent
  // can find the book's resources throughout the test.
  ScopedHook<std::span<const platform::ResourceBlock>> resources_{platform::SetResourceTable, BookResources()};
};

TEST_P(StoredLessonTest, LaysOutAndPaintsAtEveryWidth) {
  std::int32_t status = 0;
  std::uint8_t* text = LoadContent(GetParam(), &status);
  ASSERT_NE(text, nullptr) << status;
  // As wide as the widest view tried, so each width paints inside the image.
  QImage image = WhiteImage(2000, 120);
  platform::QtDeviceContext dc(&image, 96);
  const platform::Rect r{0, 0, 1, 120};
  ReadingView* view = CreateReadingView(&dc, &r, Choice(u"", 12), 100);
  ASSERT_EQ(LayOutText(view, text, PreviousText::Release), ViewOk);
  for (int width = 1; width <= 2000; ++width) {
    ASSERT_EQ(ResizeReadingView(view, width, 120), ViewOk) << width;
    ASSERT_GT(view->lineCount, 0);
    // The remainder runs from 0 to maxTopLine, so the start of the page varies with the width:
    // with a maximum of 7, width 10 starts at unit 2.
    view->topLine = static_cast<std::uint16_t>(width % (view->maxTopLine + 1));
    ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk) << width;
    ASSERT_GT(view->linesPainted, 0) << width;
  }
  DestroyReadingView(view, ViewRecord::Release);
}

// Range leaves out its end, so the lessons are 1 to 5.
INSTANTIATE_TEST_SUITE_P(Lessons, StoredLessonTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace
