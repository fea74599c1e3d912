// The main of every test binary. CTest runs each case in a process of its
// own, side by side; each process gets a fresh, empty per-user configuration
// folder so that no two cases ever share a settings file, and starts on the
// stand-in platform: a case installs what it needs over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/stand_in_platform.h"

int main(int argc, char** argv) {
  const char* base = std::getenv("QM_TEST_TMP");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/config.XXXXXX";
  const char* folder = mkdtemp(pattern.data());
  if (folder != nullptr) setenv("XDG_CONFIG_HOME", folder, 1);

  platform::InstallStandInPlatform();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();

  if (folder != nullptr) {
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder, ignored);
  }
  return result;
}
