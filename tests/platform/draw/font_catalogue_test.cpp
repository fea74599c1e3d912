// The font catalogue's list as the font dialog reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/font_catalogue.h"
#include "platform/draw/services.h"
#include "tests/support/scoped_hook.h"

namespace {

// Hands the list one name of 40 units and one of 5, and checks that the first comes back as its
// opening 31 units while flag, order and short name stay unchanged.
TEST(FontCatalogue, CutsNamesTo31Units) {
  const std::u16string longName(40, u'x');
  ScopedHook catalogue(&platform::draw::Services::listFontFaces, [&] {
    return std::vector<platform::FontFace>{{longName, true}, {u"Short", false}};
  });
  const auto faces = platform::ListFontFaces();
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].name, longName.substr(0, 31));
  EXPECT_TRUE(faces[0].hebrew);
  EXPECT_EQ(faces[1].name, u"Short");
}

}  // namespace
