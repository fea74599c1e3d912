// The font catalogue over QFontDatabase. Whether a face is Hebrew is read
// from its own glyph table (no fallback faces), once per family per run:
// loading every face is slow and the set of fonts rarely changes.
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>

#include "platform/font_catalogue.h"

namespace platform {
namespace {

bool CarriesHebrewLetters(const QString& family) {
  static QHash<QString, bool> known;
  if (auto it = known.constFind(family); it != known.constEnd()) return *it;
  QFont font(family);
  font.setStyleStrategy(QFont::NoFontMerging);
  const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Hebrew);
  bool all = raw.isValid() && raw.familyName() == family;
  for (char16_t letter = 0x05D0; all && letter <= 0x05EA; ++letter) {
    all = raw.supportsCharacter(QChar(letter));
  }
  known.insert(family, all);
  return all;
}

std::vector<FontFace> QtFaces() {
  std::vector<FontFace> faces;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    faces.push_back({family.toStdU16String(), CarriesHebrewLetters(family)});
  }
  return faces;
}

}  // namespace

void InstallQtFontCatalogue() { SetFontCatalogue(QtFaces); }

}  // namespace platform
