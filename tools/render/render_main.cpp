// render: a lesson (stored, from a content blob file, or raw lesson bytes)
// laid out and painted by the reading view into a PNG file.
//
//   render --lesson 2 --width 600 --height 800 --face "David CLM" --size 14
//          --base 1488 [--reverse] [--top 0] [--highlight 100:104] --out l2.png
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <vector>

#include "content/content_blob.h"
#include "content/letter_code.h"
#include "platform/draw/device_context_qt.h"
#include "platform/base/heap.h"
#include "view/line_layout.h"
#include "view/paint_view.h"
#include "view/reading_view.h"
#ifdef QM_HAVE_BOOK
#include "book/book_resources.h"
#endif

namespace {

// The copy lives in the platform heap because the block is later freed with platform::FreeBytes,
// by the view or by main. The four bytes after the data stay zero.
std::uint8_t* CopyToBlock(const QByteArray& bytes) {
  // Room for the lesson's own end and one spare zero, as a loaded lesson has.
  auto* block = static_cast<std::uint8_t*>(platform::AllocZeroed(std::size_t(bytes.size()) + 4));
  std::memcpy(block, bytes.constData(), std::size_t(bytes.size()));
  return block;
}

// Expands a blob by two big-endian 16-bit sizes in its header: bytes 6 and 7 hold the compressed
// size, bytes 8 and 9 the expanded one, so 0x12 0x34 reads as 4660. A blob that is cut short gives
// null and leaves *status as it was.
std::uint8_t* ExpandBlob(const QByteArray& blob, std::int32_t* status) {
  if (blob.size() < int(ContentHeaderSize)) return nullptr;
  const auto* b = reinterpret_cast<const std::uint8_t*>(blob.constData());
  const std::size_t compressed = std::size_t(b[6]) << 8 | b[7];
  const std::size_t size = std::size_t(b[8]) << 8 | b[9];
  // Bytes after the compressed part are accepted; a file too short for the size it declares is
  // refused before UnCompress is given more bytes than there are.
  if (ContentHeaderSize + compressed > std::size_t(blob.size())) return nullptr;
  return UnCompress(b + ContentHeaderSize, compressed, size, status);
}

int Fail(const char* message) {
  std::fprintf(stderr, "render: %s\n", message);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Works without a display by default; a platform the caller has already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The options are the tool's own: the toolkit gets the program's name
  // alone, or it would take its own switches (-reverse, --reverse, ...) out first.
  QStringList arguments;
  // The program's name is copied too, because process() takes the first entry of its list as that
  // name.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // A variable because QGuiApplication takes argc by reference; it must live as long as app.
  int toolkitArgc = 1;
  QGuiApplication app(toolkitArgc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Lays out and paints a lesson into a PNG file.");
  parser.addHelpOption();
  const QCommandLineOption lesson("lesson", "Stored lesson number.", "n");
  const QCommandLineOption blob("blob", "A content blob file.", "file");
  const QCommandLineOption raw("text", "A file of expanded lesson bytes.", "file");
  const QCommandLineOption width("width", "View width in pixels.", "px", "600");
  const QCommandLineOption height("height", "View height in pixels.", "px", "800");
  const QCommandLineOption face("face", "Face name.", "name", "");
  const QCommandLineOption size("size", "Size in points (0: default).", "pt", "0");
  const QCommandLineOption base("base", "Letter base: 97, 224 or 1488.", "n", "1488");
  const QCommandLineOption reverse("reverse", "Turn display strings around.");
  const QCommandLineOption top("top", "Top line unit.", "n", "0");
  const QCommandLineOption highlight("highlight", "Highlighted range of offsets.", "start:end");
  const QCommandLineOption ratio("ratio", "Device pixel ratio of the image.", "r", "1");
  const QCommandLineOption out("out", "The PNG file to write.", "file", "render.png");
  parser.addOptions({lesson, blob, raw, width, height, face, size, base, reverse, top, highlight, ratio, out});
  parser.process(arguments);

  // Starts as all zeros, so a name of at most 31 units leaves the terminating 0 in face.
  FontChoice choice{};
  const std::u16string faceName = parser.value(face).left(31).toStdU16String();
  std::copy(faceName.begin(), faceName.end(), choice.face);
  choice.size = parser.value(size).toInt();
  choice.letterBase = parser.value(base).toInt();

  const int w = parser.value(width).toInt(), h = parser.value(height).toInt();
  const double r = parser.value(ratio).toDouble();
  // Text that is no number converts to 0, so a width such as abc is caught here as well.
  if (w <= 0 || h <= 0 || r <= 0) return Fail("bad size");

  std::int32_t status = 0;
  std::uint8_t* text = nullptr;
  // When several inputs are given, --lesson wins over --blob, and --blob over --text.
  if (parser.isSet(lesson)) {
#ifdef QM_HAVE_BOOK
    platform::SetResourceTable(BookResources());
    text = LoadContent(parser.value(lesson).toInt(), &status);
#else
    return Fail("this build has no stored lessons; use --blob or --text");
#endif
  } else if (parser.isSet(blob) || parser.isSet(raw)) {
    QFile file(parser.isSet(blob) ? parser.value(blob) : parser.value(raw));
    if (!file.open(QIODevice::ReadOnly)) return Fail("cannot read the input file");
    const QByteArray bytes = file.readAll();
    text = parser.isSet(blob) ? ExpandBlob(bytes, &status) : CopyToBlock(bytes);
  } else {
    return Fail("give --lesson, --blob or --text");
  }
  if (!text) return Fail("the lesson could not be loaded");

  // The image has w * r by h * r pixels, cut to whole numbers, while the view keeps w by h: 600 by
  // 800 at ratio 2 gives an image of 1200 by 1600.
  QImage image(int(w * r), int(h * r), QImage::Format_RGB32);
  image.setDevicePixelRatio(r);
  image.fill(Qt::white);

  int result;
  {
    platform::QtDeviceContext dc(&image);
    const platform::Rect rect{0, 0, w, h};
    ReadingView* view = CreateReadingView(&dc, &rect, choice, 100);
    view->reverse = parser.isSet(reverse);
    const std::int32_t laid = LayOutText(view, text, PreviousText::Release);
    // LayOutText takes the block over only when it returns ViewOk; after another status it still
    // belongs to main and is freed here.
    if (laid != ViewOk) {
      platform::FreeBytes(text);
      std::fprintf(stderr, "render: layout status %d\n", laid);
    }
    view->topLine = static_cast<std::uint16_t>(parser.value(top).toUInt());
    // Set after the layout because LayOutText puts both highlight offsets back to 0. 100:104 gives
    // 100 and 104; without a colon the end is 0.
    if (parser.isSet(highlight)) {
      const QStringList range = parser.value(highlight).split(':');
      view->highlightStart = static_cast<std::uint16_t>(range.value(0).toUInt());
      view->highlightEnd = static_cast<std::uint16_t>(range.value(1).toUInt());
    }
    result = PaintView(view, PaintBackground::Clear);
    std::printf("status %d, lines %d, units %d, maxTopLine %d, painted %d\n", laid, view->lineCount,
                view->unitCount, view->maxTopLine, view->linesPainted);
    // Destroyed inside the block, after its counts are printed and while the device context it
    // draws on still exists.
    DestroyReadingView(view, ViewRecord::Release);
  }
  ReleaseConversionBuffer(&SharedConversionBuffer);
  // The picture is saved even when painting returned another status than ViewOk; the exit code
  // then tells of it.
  if (!image.save(parser.value(out), "PNG")) return Fail("cannot write the PNG file");
  return result == ViewOk ? 0 : 1;
}
