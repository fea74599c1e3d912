#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "platform/system/url_opener.h"

namespace platform {

void InstallQtUrlOpener() {
  SetUrlOpener([](WindowHandle, std::u16string_view url) {
    // The answer is ignored: a missing handler shows nothing.
    QDesktopServices::openUrl(QUrl(QString::fromStdU16String(std::u16string(url)), QUrl::StrictMode));
  });
}

}  // namespace platform
