// The stored book on the Qt device: every lesson lays out and paints at
// every width from 1 to 2000 pixels without a failure status, and every
// title of the table of contents fits on one line of the chooser.
#include <gtest/gtest.h>

#include <QImage>

#include "book/book_resources.h"
#include "content/content_blob.h"
#include "content/index_record.h"
#include "content/letter_code.h"
#include "platform/draw/device_context_qt.h"
#include "platform/base/heap.h"
#include "platform/base/resource_table.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_images.h"
#include "tests/support/scoped_hook.h"
#include "tests/view/view_fixture.h"
#include "view/line_layout.h"
#include "view/paint_view.h"

namespace {

class StoredBookTest : public ConversionBufferTest {
 protected:
  void SetUp() override {
    TestApplication();
    ConversionBufferTest::SetUp();
  }
  ScopedHook<std::span<const platform::ResourceBlock>> resources_{platform::SetResourceTable, BookResources()};
};

class StoredLessonTest : public StoredBookTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredLessonTest, LaysOutAndPaintsAtEveryWidth) {
  std::int32_t status = 0;
  std::uint8_t* text = LoadContent(GetParam(), &status);
  ASSERT_NE(text, nullptr) << status;
  QImage image = WhiteImage(2000, 120);
  platform::QtDeviceContext dc(&image, 96);
  const platform::Rect r{0, 0, 1, 120};
  ReadingView* view = CreateReadingView(&dc, &r, Choice(u"", 12), 100);
  ASSERT_EQ(LayOutText(view, text, PreviousText::Release), ViewOk);
  for (int width = 1; width <= 2000; ++width) {
    ASSERT_EQ(ResizeReadingView(view, width, 120), ViewOk) << width;
    ASSERT_GT(view->lineCount, 0);
    view->topLine = static_cast<std::uint16_t>(width % (view->maxTopLine + 1));
    ASSERT_EQ(PaintView(view, PaintBackground::Clear), ViewOk) << width;
    ASSERT_GT(view->linesPainted, 0) << width;
  }
  DestroyReadingView(view, ViewRecord::Release);
}

INSTANTIATE_TEST_SUITE_P(Lessons, StoredLessonTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Lesson" + std::to_string(info.param); });

// The chooser first opens at three quarters of the main window, which starts
// 640 pixels wide; its outline loses a frame and a scroll bar (40 pixels
// allowed) and each record's indent. A title measured in the font its style
// asks for at the default size (large 20, small 14, bold 700) must fit that
// whole, so the chooser shows it on one line.
TEST_F(StoredBookTest, EveryTitleFitsOneLineOfTheChooserAsItOpens) {
  constexpr std::int32_t ChooserWidth = 640 * 3 / 4 - 40;
  std::int32_t status = 0;
  std::uint8_t* list = LoadContent(ContentIndexNumber, &status);
  ASSERT_NE(list, nullptr) << status;
  QImage image = WhiteImage(ChooserWidth, 40);
  platform::QtDeviceContext dc(&image, 96);
  for (IndexRecord r = ReadIndexRecord(list); !IsEndRecord(r); r = ReadIndexRecord(r.next)) {
    SCOPED_TRACE("record " + std::to_string(r.id));
    platform::FontRequest request;
    request.height = (r.style & IndexLarge) ? 20 : (r.style & IndexSmall) ? 14 : 0;
    request.weight = (r.style & IndexBold) ? 700 : 400;
    const platform::FontHandle font = dc.CreateFontIndirect(request);
    ASSERT_NE(font, nullptr);
    const platform::FontHandle previous = dc.SelectObject(font);
    std::int32_t width = ChooserWidth - r.indent * IndentStep;
    std::int32_t count = static_cast<std::int32_t>(r.titleLength);
    MeasureFit(&dc, 1488, r.title, &width, &count);
    EXPECT_EQ(count, static_cast<std::int32_t>(r.titleLength));
    dc.SelectObject(previous);
    dc.DeleteObject(font);
  }
  platform::FreeBytes(list);
}

}  // namespace
