// Where the chooser opens over its owner.
#include <gtest/gtest.h>

#include "index/choose_section.h"

namespace {

TEST(ChooseSectionPlacement, ThreeQuartersOfTheExtentInByAnEighth) {
  EXPECT_EQ(ChooseSectionPlacement({100, 50, 900, 650}, {800, 600}), (platform::Rect{200, 125, 800, 575}));
}

}  // namespace
