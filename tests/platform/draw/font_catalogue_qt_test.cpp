#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/draw/font_catalogue.h"
#include "platform/draw/services_qt.h"
#include "tests/support/qt_application.h"
#include "tests/support/scoped_hook.h"

namespace {

// The faces that scripts/install-deps.sh installs.
TEST(QtFontCatalogue, TellsHebrewFacesByTheirOwnGlyphsAndLeavesOutAliases) {
  TestApplication();
  ScopedHook qtFonts(platform::draw::QtServices());
  const auto faces = platform::ListFontFaces();
  auto find = [&](std::u16string_view name) -> std::optional<bool> {
    const auto it = std::find_if(faces.begin(), faces.end(), [&](const auto& f) { return f.name == name; });
    if (it == faces.end()) return std::nullopt;
    return it->hebrew;
  };
  if (!find(u"DejaVu Serif") || !find(u"David CLM")) GTEST_SKIP() << "DejaVu or culmus fonts missing";
  EXPECT_EQ(find(u"David CLM"), true);
  EXPECT_EQ(find(u"DejaVu Sans"), true);
  EXPECT_EQ(find(u"DejaVu Serif"), false);  // Latin, Greek, Cyrillic: no Hebrew
  EXPECT_EQ(find(u"Serif"), std::nullopt);  // a generic name, not a face
}

}  // namespace
