// The desktop's colour preference from a settings portal of the test's own
// on a private session bus: the portal holds each question until the test
// answers it, so a reader that waited for it would never see the answer.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "platform/ui/desktop_scheme_qt.h"
#include "tests/support/qt_application.h"

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");

// The portal: every call is kept unanswered.
class HeldPortal final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    held.push_back(message);
    return true;
  }
  std::vector<QDBusMessage> held;
};

class DesktopSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) GTEST_SKIP() << "no dbus-daemon";
    ASSERT_TRUE(dir_.isValid());
    // A bus of the test's own, which starts no services.
    QFile config(dir_.filePath(QStringLiteral("bus.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                     .arg(dir_.path())
                     .toUtf8());
    config.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                   QStringLiteral("--config-file=") + config.fileName()});
    ASSERT_TRUE(daemon_.waitForStarted());
    while (!daemon_.canReadLine()) ASSERT_TRUE(daemon_.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    portalBus_ = QDBusConnection::connectToBus(address, QStringLiteral("portal side"));
    readerBus_ = QDBusConnection::connectToBus(address, QStringLiteral("reader side"));
    ASSERT_TRUE(portalBus_.isConnected());
    ASSERT_TRUE(readerBus_.isConnected());
    light_ = QGuiApplication::palette();
  }
  void TearDown() override {
    QGuiApplication::setPalette(light_);
    QDBusConnection::disconnectFromBus(QStringLiteral("reader side"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal side"));
    daemon_.kill();
    daemon_.waitForFinished();
  }

  void StartPortal() {
    ASSERT_TRUE(portalBus_.registerVirtualObject(Path, &portal_));
    ASSERT_TRUE(portalBus_.registerService(Service));
  }
  // The reader's question, once it reached the portal.
  QDBusMessage Question() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !portal_.held.empty(); }, 10000));
    return portal_.held.empty() ? QDBusMessage() : portal_.held.front();
  }
  // The answer the portal's Read gives: the number in a variant in a variant.
  void Answer(const QDBusMessage& question, uint scheme) {
    const QVariant inner = QVariant::fromValue(QDBusVariant(scheme));
    portalBus_.send(question.createReply(QVariant::fromValue(QDBusVariant(inner))));
  }
  void Signal(const QString& group, const QString& key, uint scheme) {
    QDBusMessage signal = QDBusMessage::createSignal(Path, Interface, QStringLiteral("SettingChanged"));
    signal << group << key << QVariant::fromValue(QDBusVariant(scheme));
    portalBus_.send(signal);
  }
  static void DarkPalette() {
    QPalette dark = QGuiApplication::palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QGuiApplication::setPalette(dark);
  }

  QTemporaryDir dir_;
  QProcess daemon_;
  QDBusConnection portalBus_{QString()};
  QDBusConnection readerBus_{QString()};
  HeldPortal portal_;
  QPalette light_;
  int changes_ = 0;
};

// Asked at the start, the portal keeps the reader waiting: the palette's
// answer stands meanwhile, and the portal's is taken when it comes.
TEST_F(DesktopSchemeTest, ThePalettesAnswerStandsUntilThePortalAnswers) {
  StartPortal();
  DarkPalette();
  platform::DesktopScheme scheme([this] { ++changes_; }, QStringLiteral("reader side"));
  EXPECT_EQ(scheme.PortalScheme(), -1);
  EXPECT_TRUE(scheme.PrefersDark()) << "the palette's";
  const QDBusMessage question = Question();
  ASSERT_EQ(question.member(), QStringLiteral("Read"));
  EXPECT_EQ(question.arguments(), (QVariantList{QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme")}));
  EXPECT_EQ(changes_, 0);
  EXPECT_TRUE(scheme.PrefersDark());

  Answer(question, 2);  // prefers light, over the dark palette
  ASSERT_TRUE(QTest::qWaitFor([this] { return changes_ == 1; }, 10000));
  EXPECT_EQ(scheme.PortalScheme(), 2);
  EXPECT_FALSE(scheme.PrefersDark());
}

// Changes the portal signals while the reader runs are followed; other
// settings are not.
TEST_F(DesktopSchemeTest, TheSettingsChangesAreFollowed) {
  StartPortal();
  platform::DesktopScheme scheme([this] { ++changes_; }, QStringLiteral("reader side"));
  Answer(Question(), 0);
  ASSERT_TRUE(QTest::qWaitFor([this] { return changes_ == 1; }, 10000));
  EXPECT_FALSE(scheme.PrefersDark());

  Signal(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 1);
  Signal(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 1);
  Signal(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1);
  ASSERT_TRUE(QTest::qWaitFor([this] { return changes_ == 2; }, 10000));
  EXPECT_TRUE(scheme.PrefersDark());
  Signal(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0);
  ASSERT_TRUE(QTest::qWaitFor([this] { return changes_ == 3; }, 10000));
  EXPECT_FALSE(scheme.PrefersDark());
  EXPECT_EQ(scheme.PortalScheme(), 0);
}

// Without a portal on the bus the palette decides, now and after it changes.
TEST_F(DesktopSchemeTest, WithoutAPortalThePaletteDecides) {
  platform::DesktopScheme scheme([this] { ++changes_; }, QStringLiteral("reader side"));
  EXPECT_FALSE(scheme.PrefersDark());
  // The bus's error for the missing name has come back once the answer to
  // a later question to the bus itself has.
  const QDBusPendingCall ping = readerBus_.asyncCall(QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
  ASSERT_TRUE(QTest::qWaitFor([&ping] { return ping.isFinished(); }, 10000));
  QCoreApplication::processEvents();
  EXPECT_EQ(scheme.PortalScheme(), -1);
  DarkPalette();
  EXPECT_TRUE(scheme.PrefersDark());
  EXPECT_EQ(changes_, 0);
}

}  // namespace
