#include "platform/ui/desktop_scheme_qt.h"

#include <QGuiApplication>
#include <QObject>
#include <QPalette>
#ifdef QM_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#endif

namespace platform {

#ifdef QM_HAVE_DBUS

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Namespace = QStringLiteral("org.freedesktop.appearance");
const QString Key = QStringLiteral("color-scheme");

// The setting's number; -1 when the value is none.
int SchemeOf(QVariant value) {
  // The value comes wrapped in a variant, once or (older portals' Read) twice.
  while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  bool ok = false;
  const uint scheme = value.toUInt(&ok);
  return ok ? static_cast<int>(scheme) : -1;
}

}  // namespace

// The question to the portal and its signal, answered by the event loop.
class DesktopScheme::Watch final : public QObject {
  Q_OBJECT

 public:
  Watch(DesktopScheme& owner, const QString& connection)
      : owner_(owner), bus_(connection.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connection)) {
    if (!bus_.isConnected()) return;
    // Matched by path and interface, whoever sends it: naming the service
    // would have the connection look up its owner, waiting for the answer.
    // The slot's variant must be a known type for the connection to be made.
    qRegisterMetaType<QDBusVariant>();
    bus_.connect(QString(), Path, Interface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Read"));
    call << Namespace << Key;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
      answered->deleteLater();
      const QDBusMessage reply = answered->reply();
      // A change signalled meanwhile is newer than this answer.
      if (changedSince_ || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
      take(SchemeOf(reply.arguments().first()));
    });
  }

 private slots:
  void settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group != Namespace || key != Key) return;
    changedSince_ = true;
    take(SchemeOf(value.variant()));
  }

 private:
  void take(int scheme) {
    if (scheme < 0 || scheme == owner_.portal_) return;
    owner_.portal_ = scheme;
    if (owner_.changed_) owner_.changed_();
  }

  DesktopScheme& owner_;
  QDBusConnection bus_;
  bool changedSince_ = false;
};

#else

class DesktopScheme::Watch {
 public:
  Watch(DesktopScheme&, const QString&) {}
};

#endif

bool PaletteIsDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

DesktopScheme::DesktopScheme(std::function<void()> changed, const QString& connection)
    : changed_(std::move(changed)) {
  watch_ = std::make_unique<Watch>(*this, connection);
}

DesktopScheme::~DesktopScheme() = default;

int DesktopScheme::PortalScheme() const { return portal_; }

bool DesktopScheme::PrefersDark() const {
  if (portal_ >= 0) return portal_ == 1;
  return PaletteIsDark(QGuiApplication::palette());
}

SelectionColours DesktopSelectionColours() {
  const QPalette palette = QGuiApplication::palette();
  const auto ref = [](const QColor& c) { return RGB(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())); };
  return {ref(palette.color(QPalette::Active, QPalette::HighlightedText)),
          ref(palette.color(QPalette::Active, QPalette::Highlight))};
}

}  // namespace platform

#ifdef QM_HAVE_DBUS
#include "desktop_scheme_qt.moc"
#endif
