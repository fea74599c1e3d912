#include "platform/system/services_qt.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QUrl>

namespace platform::system {
namespace {

std::optional<std::u16string> ReadQtClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdU16String();
}

bool WriteQtClipboard(std::u16string_view text) {
  // setText puts a text-only record on the clipboard: every other format
  // goes, and the text stays for other programs to paste.
  QGuiApplication::clipboard()->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                                        QClipboard::Clipboard);
  return true;
}

bool WriteQtSelection(std::u16string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return false;
  clipboard->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())), QClipboard::Selection);
  return true;
}

void OpenUrlWithDesktop(WindowHandle, std::u16string_view url) {
  // The answer is ignored: a missing handler shows nothing.
  QDesktopServices::openUrl(QUrl(QString::fromStdU16String(std::u16string(url)), QUrl::StrictMode));
}

}  // namespace

Services QtServices() { return {{ReadQtClipboard, WriteQtClipboard, WriteQtSelection}, OpenUrlWithDesktop}; }

}  // namespace platform::system
