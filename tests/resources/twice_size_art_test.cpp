// Every picture has a drawing at twice the size that is more than its plain
// drawing blown up, and a screen's pixel ratio picks the drawing: the plain
// one at 1, the twice-size one at 2 and above, the twice-size one scaled
// down in between, always at the plain drawing's logical size.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "resources/bitmap_images.h"
#include "resources/images.h"
#include "resources/images_qt.h"
#include "tests/support/case_name.h"
#include "tests/support/qt_application.h"

namespace {

struct Picture {
  const char* name;
  std::uint16_t id;
};

class TwiceSizeArt : public ::testing::TestWithParam<Picture> {
 protected:
  void SetUp() override { TestApplication(); }
};

TEST_P(TwiceSizeArt, IsDrawnAnewAtExactlyTwiceTheSize) {
  const QImage plain(resources::FindImage(GetParam().id));
  ASSERT_NE(resources::FindImage2x(GetParam().id), nullptr);
  const QImage twice = QImage(resources::FindImage2x(GetParam().id)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(plain.isNull());
  EXPECT_EQ(twice.size(), plain.size() * 2);
  const QImage doubled = plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
  EXPECT_NE(twice, doubled);
}

TEST_P(TwiceSizeArt, PixelRatioPicksTheDrawing) {
  const std::uint16_t id = GetParam().id;
  const QSize logical = QImage(resources::FindImage(id)).size();
  struct Row {
    qreal ratio;
    QSize device;
  };
  const Row rows[] = {
      {1.0, logical},
      {1.25, QSize(qRound(logical.width() * 1.25), qRound(logical.height() * 1.25))},
      {1.5, QSize(qRound(logical.width() * 1.5), qRound(logical.height() * 1.5))},
      {2.0, logical * 2},
      {3.0, logical * 2},  // beyond the largest drawing the toolkit scales it up
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ratio);
    const QPixmap pixmap = resources::ImagePixmap(id, row.ratio);
    EXPECT_EQ(pixmap.size(), row.device);
    EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), logical);
  }
  // At 2 it is the twice-size drawing itself, not a scaled copy.
  EXPECT_EQ(resources::ImagePixmap(id, 2.0).toImage().convertToFormat(QImage::Format_ARGB32),
            QImage(resources::FindImage2x(id)).convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(Pictures, TwiceSizeArt,
                         ::testing::Values(Picture{"ProgramIcon", IconMainId},
                                           Picture{"AboutPicture", AboutPictureId},
                                           Picture{"ToolbarStrip", ToolbarBitmapId},
                                           Picture{"SearchKeyboard", KeyboardPictureId},
                                           Picture{"ClosedHeadingGlyph", OutlineClosedGlyphId},
                                           Picture{"OpenHeadingGlyph", OutlineOpenGlyphId},
                                           Picture{"LessonGlyph", OutlinePageGlyphId}),
                         [](const auto& info) { return std::string(info.param.name); });

// The outline glyphs are drawn through the device context as bitmaps: they
// carry their twice-size drawing, and stay two-coloured.
TEST(OutlineGlyphs, LoadWithTheirTwiceSizeDrawing) {
  for (const std::uint16_t id : {OutlineClosedGlyphId, OutlineOpenGlyphId, OutlinePageGlyphId}) {
    SCOPED_TRACE(id);
    platform::BitmapImage* bitmap = resources::LoadBitmapImage(id);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->twice.size(), 4 * bitmap->pixels.size());
    EXPECT_TRUE(bitmap->monochrome);
    resources::DeleteBitmapImage(bitmap);
  }
}

TEST(StripIcon, GivesEachButtonItsOwnSquareAtBothSizes) {
  TestApplication();
  const QImage twice(resources::FindImage2x(ToolbarBitmapId));
  for (int index = 0; index < resources::ToolbarImageCount; ++index) {
    SCOPED_TRACE(index);
    const QIcon icon = resources::StripIcon(ToolbarBitmapId, index, resources::ToolbarImageSize);
    const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    EXPECT_EQ(sharp.toImage().convertToFormat(QImage::Format_ARGB32),
              twice.copy(32 * index, 0, 32, 32).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 1.0).size(), QSize(16, 16));
  }
}

}  // namespace
