#pragma once
// What the tests that meet a real X display share: a private X server, the
// book source's paragraphs as the export writes them, and a PDF file's text.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <string>
#include <sys/types.h>

// A private X server for this test process (no window manager), ended with
// it. Its name (":N") is empty when none could be started.
class PrivateDisplay {
 public:
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The runs of book/<fileName> in reading order, one line each, as Copy puts
// them on the clipboard in the Unicode letter base.
QString SourceParagraphs(const QString& fileName);

// The page texts of a PDF file, by pdftotext. It lays out a page with
// Hebrew on it right to left, wrapping runs in direction marks and moving a
// closing bracket to the front, so the marks and brackets are dropped.
QStringList PdfPages(const QString& path);

// The text lines of each page of a PDF file as pdftotext finds them, in
// points from the page's top left corner.
struct PdfPageLines {
  QSizeF size;
  QList<QRectF> lines;
};
QList<PdfPageLines> PdfLines(const QString& path);

// Whether every one of the programs is installed.
bool ProgramsInstalled(const QStringList& programs);
