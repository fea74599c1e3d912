// The reader reads no command line: started with the toolkit's own switches
// it shows the same window as without them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>

#include "app/init_instance_qt.h"
#include "shell/settings_store.h"
#include "tests/support/case_name.h"

namespace {

struct Observed {
  bool seen = false;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  QString platform;
  QStringList arguments;
  QString styleSheet;
};
Observed Seen;

// Runs inside every application object this binary makes: once the reader's
// loop runs, note what the toolkit made of the command line, then end.
void WatchTheRun() {
  QTimer::singleShot(0, [] {
    Seen = {true, QGuiApplication::layoutDirection(), QGuiApplication::platformName(),
            QCoreApplication::arguments(), qApp->styleSheet()};
    QCoreApplication::exit(0);
  });
}
Q_COREAPP_STARTUP_FUNCTION(WatchTheRun)

struct CommandLineCase {
  const char* name;
  std::vector<std::string> switches;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ChangesNothing) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
  WriteText("FontName", u"DejaVu Sans");  // no first-run dialog
  std::vector<std::string> words = {"quenmoor"};
  words.insert(words.end(), GetParam().switches.begin(), GetParam().switches.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  EXPECT_EQ(RunReader(static_cast<int>(words.size()), argv.data()), 0);
  ASSERT_TRUE(Seen.seen);
  EXPECT_EQ(Seen.direction, Qt::LeftToRight);
  EXPECT_EQ(Seen.platform, QStringLiteral("offscreen"));  // as the environment says
  EXPECT_EQ(Seen.arguments, QStringList{QStringLiteral("quenmoor")});
  EXPECT_TRUE(Seen.styleSheet.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(CommandLineCase{"None", {}},
                      CommandLineCase{"Reverse", {"-reverse"}},
                      CommandLineCase{"ReverseWithTwoDashes", {"--reverse"}},
                      CommandLineCase{"Platform", {"-platform", "minimal"}},
                      CommandLineCase{"StyleSheet", {"-stylesheet", "file:///dev/null"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
