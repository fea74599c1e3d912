#include "platform/ui/desktop_scheme_qt.h"

#include <QGuiApplication>
#include <QPalette>
#ifdef QM_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#endif

namespace platform {

int PortalColourScheme() {
#ifdef QM_HAVE_DBUS
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return -1;
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Settings", "Read");
  call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
  // A portal answers at once or not at all; the start-up does not wait long.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 300);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return -1;
  QVariant value = reply.arguments().first();
  // The value comes wrapped in a variant, once or (older portals) twice.
  while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  bool ok = false;
  const uint scheme = value.toUInt(&ok);
  return ok ? static_cast<int>(scheme) : -1;
#else
  return -1;
#endif
}

bool PaletteIsDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

bool DesktopPrefersDark() {
  const int portal = PortalColourScheme();
  if (portal >= 0) return portal == 1;
  return PaletteIsDark(QGuiApplication::palette());
}

SelectionColours DesktopSelectionColours() {
  const QPalette palette = QGuiApplication::palette();
  const auto ref = [](const QColor& c) { return RGB(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())); };
  return {ref(palette.color(QPalette::Active, QPalette::HighlightedText)),
          ref(palette.color(QPalette::Active, QPalette::Highlight))};
}

}  // namespace platform
