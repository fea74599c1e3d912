#include "platform/print/printer_qt.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIODevice>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <memory>
#include <span>

#include "platform/draw/device_context_qt.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/print/printer.h"
#include "platform/print/services_qt.h"
#include "platform/print/printer_file.h"

namespace platform {
namespace {

constexpr quint32 DeviceModeMagic = 0x514D444D;
constexpr quint16 DeviceModeVersion = 1;

// The printer the settings name when it is installed, else the default
// printer, else a PDF file.
void ChoosePrinter(QPrinter& printer, const QString& name) {
  const QStringList installed = QPrinterInfo::availablePrinterNames();
  if (!name.isEmpty() && installed.contains(name)) {
    printer.setPrinterName(name);
  } else if (!QPrinterInfo::defaultPrinterName().isEmpty()) {
    printer.setPrinterName(QPrinterInfo::defaultPrinterName());
  } else {
    printer.setOutputFormat(QPrinter::PdfFormat);
  }
}

std::int32_t Thousandths(qreal inches) { return static_cast<std::int32_t>(std::lround(inches * 1000)); }

constexpr qreal MillimetresPerInch = 25.4;

// The page setup speaks the locale's unit: millimetres where it measures in
// metric, else inches. The stored margins stay in thousandths of an inch.
QPageLayout::Unit LocaleMarginUnit() {
  return QLocale().measurementSystem() == QLocale::MetricSystem ? QPageLayout::Millimeter : QPageLayout::Inch;
}

void SetMargins(QPrinter& printer, const PrintMargins& m) {
  const QMarginsF inches = QMarginsF(m.left, m.top, m.right, m.bottom) / 1000.0;
  const QPageLayout::Unit unit = LocaleMarginUnit();
  printer.setPageMargins(unit == QPageLayout::Millimeter ? inches * MillimetresPerInch : inches, unit);
}

// The margins chosen, converted from the unit the page setup ended in here
// rather than by the layout, which rounds to hundredths of the unit.
PrintMargins ChosenMargins(const QPageLayout& layout) {
  QMarginsF inches = layout.margins(QPageLayout::Inch);
  if (layout.units() == QPageLayout::Inch) inches = layout.margins();
  if (layout.units() == QPageLayout::Millimeter) inches = layout.margins() / MillimetresPerInch;
  return {Thousandths(inches.left()), Thousandths(inches.top()), Thousandths(inches.right()),
          Thousandths(inches.bottom())};
}

QWidget* Owner(WindowHandle owner) { return static_cast<QWidget*>(owner); }

QByteArray BlockBytes(GlobalHandle block) {
  if (!block) return {};
  QByteArray bytes(static_cast<const char*>(GlobalLock(block)), static_cast<qsizetype>(GlobalSize(block)));
  GlobalUnlock(block);
  return bytes;
}

GlobalHandle NewBlock(const QByteArray& bytes) {
  GlobalHandle block = GlobalAlloc(0, static_cast<std::size_t>(bytes.size()));
  void* at = GlobalLock(block);
  if (!at) return GlobalFree(block);
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(at));
  GlobalUnlock(block);
  return block;
}

// Whether a PDF file can be written at path (an existing file stays as it
// is). The file dialog takes any name, also one in a folder that does not
// exist.
bool CanWriteFile(const QString& path) { return CanReplaceFile(QFile::encodeName(path).toStdString()); }

// The window the last page setup ran for: it owns the questions the print
// it set up asks when its file cannot be written.
QPointer<QWidget>& PrintOwner() {
  static QPointer<QWidget> owner;
  return owner;
}

void Warn(QWidget* owner, const QString& text, const char* caption) {
  MessageBox(owner, text.toStdU16String(), QString::fromUtf8(caption).toStdU16String(), MB_OK | MB_ICONWARNING);
}

// Asks for the PDF file, again after a file that cannot be written; false
// when the user cancels. Offered first: the file chosen before, else the
// document's name in the home folder.
bool ChooseOutputFile(QPrinter& printer, QWidget* owner, const QString& documentName) {
  QString start = printer.outputFileName();
  if (start.isEmpty()) start = QDir::home().filePath(documentName + ".pdf");
  QFileDialog files(owner, PrintToFileCaption, start, "PDF files (*.pdf)");
  files.setAcceptMode(QFileDialog::AcceptSave);
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setDefaultSuffix("pdf");
  files.selectFile(start);
  for (;;) {
    if (RunModalDialog(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) return false;
    const QString chosen = files.selectedFiles().first();
    if (CanWriteFile(chosen)) {
      printer.setOutputFileName(chosen);
      return true;
    }
    Warn(owner, QString::fromUtf8(CannotWriteFileText).arg(QDir::toNativeSeparators(chosen)), PrintToFileCaption);
  }
}

// Whether the margins leave some of the paper for the text. Qt's page setup
// takes any four margins, also two that overlap.
bool MarginsLeaveRoom(const QPageLayout& layout) {
  const QRectF paper = layout.fullRect(QPageLayout::Inch);
  const QMarginsF m = layout.margins(QPageLayout::Inch);
  return m.left() + m.right() < paper.width() && m.top() + m.bottom() < paper.height();
}

PageSetupAnswer QtPageSetup(PageSetupData& data) {
  PrintOwner() = Owner(data.owner);
  QPrinter printer(QPrinter::HighResolution);
  ApplyDeviceMode(printer, BlockBytes(data.devMode));
  SetMargins(printer, data.margins);
  QPageSetupDialog dialog(&printer, Owner(data.owner));
  for (;;) {
    if (RunModalDialog(dialog) != QDialog::Accepted) return {false, 0};
    if (MarginsLeaveRoom(printer.pageLayout())) break;
    Warn(Owner(data.owner), QString::fromUtf8(MarginsOffPaperText), PageSetupCaption);
  }
  const QString documentName =
      QString::fromUtf16(data.documentName.data(), static_cast<qsizetype>(data.documentName.size()));
  if (printer.outputFormat() == QPrinter::PdfFormat && !ChooseOutputFile(printer, Owner(data.owner), documentName)) {
    return {false, 0};
  }
  data.margins = ChosenMargins(printer.pageLayout());
  data.devMode = NewBlock(EncodeDeviceMode(printer));
  return {true, 0};
}

// The printer for the device mode, the body placed by the program (the
// whole printable area is the device). A print to file is made in memory
// by a PDF writer and goes to its file only when it is complete.
struct PrinterHolder {
  explicit PrinterHolder(const QByteArray& deviceMode) {
    ApplyDeviceMode(printer, deviceMode);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    if (printer.outputFormat() != QPrinter::PdfFormat) return;
    document.open(QIODevice::WriteOnly);
    pdf = std::make_unique<QPdfWriter>(&document);
    pdf->setResolution(printer.resolution());
    pdf->setPageLayout(printer.pageLayout());
  }
  QPagedPaintDevice* Pages() { return pdf ? static_cast<QPagedPaintDevice*>(pdf.get()) : &printer; }

  QPrinter printer{QPrinter::HighResolution};
  QBuffer document;
  std::unique_ptr<QPdfWriter> pdf;
};

// A printer's device context.
class QtPrinterDC : private PrinterHolder, public QtDeviceContext, public PageDevice {
 public:
  explicit QtPrinterDC(const QByteArray& deviceMode)
      : PrinterHolder(deviceMode), QtDeviceContext(static_cast<QPaintDevice*>(Pages())), owner_(PrintOwner()) {}

  int StartDoc(std::u16string_view documentName) override {
    const QString name = QString::fromUtf16(documentName.data(), static_cast<qsizetype>(documentName.size()));
    printer.setDocName(name);
    if (pdf) pdf->setTitle(name);
    QPainter* painter = Painter();
    return painter && painter->isActive() ? 1 : 0;
  }
  int StartPage() override {
    if (firstPage_) {
      firstPage_ = false;
      return 1;
    }
    return Pages()->newPage() ? 1 : 0;
  }
  int EndPage() override { return 1; }
  int EndDoc() override {
    Flush();
    return pdf ? SaveDocument() : 1;
  }

 private:
  // Puts the finished PDF into the file chosen for it. A file that cannot
  // be written whole is refused as the file dialog refuses one, and the
  // user chooses another; 0 when the user gives up.
  int SaveDocument() {
    const QByteArray& bytes = document.data();
    const std::span<const std::uint8_t> contents(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                 static_cast<std::size_t>(bytes.size()));
    for (;;) {
      const QString file = printer.outputFileName();
      if (ReplaceFileContents(QFile::encodeName(file).toStdString(), contents) == 0) return 1;
      Warn(owner_, QString::fromUtf8(CannotWriteFileText).arg(QDir::toNativeSeparators(file)), PrintToFileCaption);
      if (!ChooseOutputFile(printer, owner_, printer.docName())) return 0;
    }
  }

  QPointer<QWidget> owner_;
  bool firstPage_ = true;
};

}  // namespace

QByteArray EncodeDeviceMode(const QPrinter& printer) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  const QPageLayout layout = printer.pageLayout();
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  out << DeviceModeMagic << DeviceModeVersion << (toFile ? QString() : printer.printerName())
      << printer.outputFileName() << static_cast<qint32>(layout.pageSize().id())
      << layout.pageSize().size(QPageSize::Point) << static_cast<qint32>(layout.orientation());
  return bytes;
}

void ApplyDeviceMode(QPrinter& printer, const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0;
  quint16 version = 0;
  QString name, file;
  qint32 sizeId = 0, orientation = 0;
  QSizeF points;
  in >> magic >> version >> name >> file >> sizeId >> points >> orientation;
  const bool valid = in.status() == QDataStream::Ok && magic == DeviceModeMagic && version == DeviceModeVersion;
  ChoosePrinter(printer, valid ? name : QString());
  if (!valid) return;
  const auto id = static_cast<QPageSize::PageSizeId>(sizeId);
  if (id != QPageSize::Custom && sizeId >= 0 && sizeId <= QPageSize::LastPageSize) {
    printer.setPageSize(QPageSize(id));
  } else if (points.isValid() && !points.isEmpty()) {
    printer.setPageSize(QPageSize(points, QPageSize::Point));
  }
  printer.setPageOrientation(orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (printer.outputFormat() == QPrinter::PdfFormat) printer.setOutputFileName(file);
}

}  // namespace platform

namespace platform::print {

Services QtServices() {
  return {QtPageSetup, [](const void* devMode, std::size_t bytes) -> DeviceContext* {
            return new QtPrinterDC(QByteArray(static_cast<const char*>(devMode), static_cast<qsizetype>(bytes)));
          }};
}

}  // namespace platform::print
