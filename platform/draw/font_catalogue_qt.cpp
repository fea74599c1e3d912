// The font catalogue over QFontDatabase. Whether a face is Hebrew is read
// from its own glyph table (no fallback faces). Each family is looked at
// once per run: loading every face is slow and the fonts rarely change.
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>

#include "platform/draw/device_context_qt.h"
#include "platform/draw/services_qt.h"

namespace platform {
namespace {

enum class FaceKind { Alias, Plain, Hebrew };

// Generic names such as "Serif" only stand for another face: they are left
// out, as a face list shows installed faces.
FaceKind Classify(const QString& family) {
  static QHash<QString, FaceKind> known;
  if (auto it = known.constFind(family); it != known.constEnd()) return *it;
  QFont font(family);
  font.setStyleStrategy(QFont::NoFontMerging);
  const QRawFont raw = QRawFont::fromFont(font);
  FaceKind kind = FaceKind::Alias;
  if (raw.isValid() && raw.familyName() == family) {
    kind = FaceKind::Hebrew;
    for (char16_t letter = 0x05D0; letter <= 0x05EA && kind == FaceKind::Hebrew; ++letter) {
      if (!raw.supportsCharacter(QChar(letter))) kind = FaceKind::Plain;
    }
  }
  known.insert(family, kind);
  return kind;
}

std::vector<FontFace> QtFaces() {
  std::vector<FontFace> faces;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    const FaceKind kind = Classify(family);
    if (kind != FaceKind::Alias) faces.push_back({family.toStdU16String(), kind == FaceKind::Hebrew});
  }
  return faces;
}

}  // namespace

}  // namespace platform

namespace platform::draw {

Services QtServices() { return {QtFaces, [] { return DefaultHebrewFamily().toStdU16String(); }}; }

}  // namespace platform::draw
