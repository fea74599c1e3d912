#pragma once
// The printer over Qt: the page setup is Qt's page-setup dialog for the
// printer the stored settings name (or the default printer), followed, when
// no printer is installed, by a file dialog for the PDF file to print to.
// The device mode block holds the printer's name, the PDF file, the paper
// and the orientation.
#include <QByteArray>
#include <QString>

class QPrinter;

namespace platform {

// The printer settings as a device mode block's bytes, and back onto a
// printer (bytes that are no device mode leave the printer's defaults).
QByteArray EncodeDeviceMode(const QPrinter& printer);
void ApplyDeviceMode(QPrinter& printer, const QByteArray& bytes);

// The caption of the file dialog that asks for the PDF file, and what the
// user is told when the chosen file cannot be written (%1: the file).
inline constexpr char PrintToFileCaption[] = "Print to File";
inline constexpr char CannotWriteFileText[] = "The file %1 cannot be written. Choose another file or folder.";

// What the user is told when the margins chosen in the page setup leave no
// room for the text; the page setup then opens again.
inline constexpr char PageSetupCaption[] = "Page Setup";
inline constexpr char MarginsOffPaperText[] =
    "The margins leave no room on the paper for the text. Enter smaller margins.";

}  // namespace platform
