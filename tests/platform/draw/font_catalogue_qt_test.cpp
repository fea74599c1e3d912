#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include <QFontDatabase>
#include <QString>
#include <QStringList>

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

// A family installed by several foundries (fonts-urw-base35 ships its faces
// twice, as Type 1 and OpenType) is one entry, named without the foundry.
TEST(QtFontCatalogue, ListsEachFamilyOnceWhateverItsFoundries) {
  TestApplication();
  ScopedHook qtFonts(platform::draw::QtServices());
  const auto faces = platform::ListFontFaces();
  QStringList tagged;
  for (const QString& family : QFontDatabase::families()) {
    if (family.endsWith(u']') && family.contains(QStringLiteral(" ["))) tagged << family;
  }
  if (tagged.isEmpty()) GTEST_SKIP() << "no family of several foundries installed";
  for (const QString& family : tagged) {
    const std::u16string name = family.left(family.lastIndexOf(QStringLiteral(" ["))).toStdU16String();
    EXPECT_EQ(std::count_if(faces.begin(), faces.end(), [&](const auto& f) { return f.name == name; }), 1)
        << family.toStdString();
  }
  for (const auto& face : faces) {
    EXPECT_FALSE(QString::fromStdU16String(face.name).endsWith(u']')) << QString::fromStdU16String(face.name).toStdString();
  }
}

// What the desktop's own font matcher answers for Hebrew text at regular
// weight: its first family name, or nothing when the tool is missing.
std::string FontconfigHebrewFamily() {
  std::string family;
  if (FILE* tool = popen("fc-match -f '%{family[0]}' :lang=he:weight=regular 2>/dev/null", "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, tool)) family += buffer;
    pclose(tool);
  }
  return family;
}

// The face without a choice is the desktop's preferred Hebrew face, a real
// one the list shows (never an alias such as "Sans Serif").
TEST(QtFontCatalogue, DefaultFaceIsTheDesktopsPreferredHebrewFaceAndListed) {
  TestApplication();
  ScopedHook qtFonts(platform::draw::QtServices());
  const std::string preferred = FontconfigHebrewFamily();
  if (preferred.empty()) GTEST_SKIP() << "fc-match is not installed";
  const auto faces = platform::ListFontFaces();
  const std::u16string expected = QString::fromStdString(preferred).toStdU16String();
  const auto listed = std::find_if(faces.begin(), faces.end(), [&](const auto& f) { return f.name == expected; });
  if (listed == faces.end() || !listed->hebrew) GTEST_SKIP() << preferred << " is not a listed Hebrew face here";
  EXPECT_EQ(QString::fromStdU16String(platform::DefaultFaceName()).toStdString(), preferred);
}

}  // namespace
