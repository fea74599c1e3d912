#pragma once
// What the window tests share: a fresh per-user folder for each case,
// recorded message boxes, the book's resources, and the reader's window
// opened as a start would open it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/init_instance_qt.h"
#include "app/main_window_qt.h"
#include "platform/ui/drawing_surface_qt.h"
#include "shell/settings_record.h"
#include "shell/alloc_or_abort.h"
#include "shell/settings_load_save.h"
#include "shell/settings_store.h"
#include "app/shutdown.h"
#include "platform/ui/message_box.h"
#include "platform/base/resource_table.h"
#include "platform/ui/window_ops.h"
#include "view/reading_view.h"
#include "book/book_resources.h"
#include "tests/support/message_recorder.h"
#include "tests/support/qt_application.h"
#include "tests/support/qt_windows.h"
#include "tests/support/scoped_hook.h"

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(home_.isValid());
    // Each case gets a per-user folder and a socket folder of its own.
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home_.filePath("run").toUtf8());
    QDir().mkpath(home_.filePath("config"));
    QDir().mkpath(home_.filePath("run"));
    QFile::setPermissions(home_.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    StartRun();
  }

  void TearDown() override { CloseWindow(); }

  // What a start does before InitInstance.
  void StartRun() {
    ResetSettingsRecord();
    ArmShutdown();
    InstallQtWindows();
    Settings.surroundingGutter = ReadSurroundingGutter();
  }

  // Opens the window as a start does, shown and active; by default placed
  // small, so that every stored lesson takes several pages.
  MainWindowQt* Open(QSize size = QSize(420, 330)) {
    if (size.isValid()) {
      WriteNumber("Left", 20);
      WriteNumber("Top", 20);
      WriteNumber("Width", static_cast<std::uint32_t>(size.width()));
      WriteNumber("Height", static_cast<std::uint32_t>(size.height()));
    }
    window_ = static_cast<MainWindowQt*>(OpenMainWindow(platform::SW_SHOWNORMAL));
    EXPECT_NE(window_, nullptr);
    if (!window_) return nullptr;
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
    return window_;
  }

  // Closes the window the ordinary way (placement and settings saved).
  void CloseWindow() {
    if (!window_) return;
    window_->close();
    window_ = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  MainWindowQt* window() const { return window_; }

  // Where key presses go: the focus widget, which is the client area.
  QWidget* focus() const {
    EXPECT_EQ(QApplication::focusWidget(), surface());
    return QApplication::focusWidget();
  }
  ReadingView* view() const { return Settings.mainView; }
  // The client area: what is drawn on, clicked and typed at.
  QWidget* surface() const { return window_->surface()->Client(); }

 private:
  MessageRecorder recorder_;
  ScopedHook<std::span<const platform::ResourceBlock>> resources_{platform::SetResourceTable, BookResources()};

 protected:
  std::vector<platform::MessageBoxRequest>& messages = recorder_.requests;

 private:
  QTemporaryDir home_;
  QPointer<MainWindowQt> window_;
};
