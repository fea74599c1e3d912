// The font catalogue over QFontDatabase, and the default face from
// fontconfig's preference. Whether a face is Hebrew is read from its own
// glyph table (no fallback faces). Each family is looked at once per run:
// loading every face is slow and the fonts rarely change.
#include "platform/draw/font_catalogue_qt.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QStringList>

#ifdef QM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "platform/draw/services_qt.h"

namespace platform {
namespace {

enum class FaceKind { Alias, Plain, Hebrew };

// A family installed by more than one foundry is listed once per foundry,
// as "C059 [UKWN]"; the face the user chooses is the family.
QString WithoutFoundry(const QString& listed) {
  if (!listed.endsWith(u']')) return listed;
  const qsizetype open = listed.lastIndexOf(QStringLiteral(" ["));
  return open > 0 ? listed.left(open) : listed;
}

// Generic names such as "Serif" only stand for another face: they are left
// out, as a face list shows installed faces.
FaceKind Classify(const QString& family) {
  static QHash<QString, FaceKind> known;
  if (auto it = known.constFind(family); it != known.constEnd()) return *it;
  QFont font(family);
  font.setStyleStrategy(QFont::NoFontMerging);
  const QRawFont raw = QRawFont::fromFont(font);
  FaceKind kind = FaceKind::Alias;
  if (raw.isValid() && WithoutFoundry(raw.familyName()) == family) {
    kind = FaceKind::Hebrew;
    for (char16_t letter = 0x05D0; letter <= 0x05EA && kind == FaceKind::Hebrew; ++letter) {
      if (!raw.supportsCharacter(QChar(letter))) kind = FaceKind::Plain;
    }
  }
  known.insert(family, kind);
  return kind;
}

// The public families, each once, in the database's order.
QStringList Families() {
  QStringList families;
  QSet<QString> seen;
  for (const QString& listed : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(listed)) continue;
    const QString family = WithoutFoundry(listed);
    if (!seen.contains(family)) {
      seen.insert(family);
      families << family;
    }
  }
  return families;
}

std::vector<FontFace> QtFaces() {
  std::vector<FontFace> faces;
  for (const QString& family : Families()) {
    const FaceKind kind = Classify(family);
    if (kind != FaceKind::Alias) faces.push_back({family.toStdU16String(), kind == FaceKind::Hebrew});
  }
  return faces;
}

// The families fontconfig prefers for Hebrew text at regular weight, best
// first, as `fc-match -s :lang=he:weight=regular` orders them; only those
// whose own character set holds all the letters.
QStringList PreferredHebrewFamilies() {
  QStringList order;
#ifdef QM_HAVE_FONTCONFIG
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=he:weight=regular"));
  if (!pattern) return order;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  FcPatternDestroy(pattern);
  if (!fonts) return order;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcCharSet* letters = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &letters) != FcResultMatch) continue;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    bool hebrew = true;
    for (FcChar32 letter = 0x05D0; letter <= 0x05EA && hebrew; ++letter) hebrew = FcCharSetHasChar(letters, letter);
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
    if (hebrew && !order.contains(name)) order << name;
  }
  FcFontSetDestroy(fonts);
#endif
  return order;
}

}  // namespace

QString DefaultHebrewFamily() {
  static const QString family = [] {
    const QStringList listed = Families();
    for (const QString& f : PreferredHebrewFamilies()) {
      if (listed.contains(f) && Classify(f) == FaceKind::Hebrew) return f;
    }
    for (const QString& f : listed) {
      if (Classify(f) == FaceKind::Hebrew) return f;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

}  // namespace platform

namespace platform::draw {

Services QtServices() { return {QtFaces, [] { return DefaultHebrewFamily().toStdU16String(); }}; }

}  // namespace platform::draw
