#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/system/clipboard.h"

namespace platform {

void InstallQtClipboard() {
  SetClipboardAccess(
      {[]() -> std::optional<std::u16string> {
         const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
         if (!data || !data->hasText()) return std::nullopt;
         return data->text().toStdU16String();
       },
       [](std::u16string_view text) {
         // setText puts a text-only record on the clipboard: every other
         // format goes, and the text stays for other programs to paste.
         QGuiApplication::clipboard()->setText(
             QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())), QClipboard::Clipboard);
         return true;
       }});
}

}  // namespace platform
