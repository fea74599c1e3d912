// The main of every test binary. CTest runs each case in a process of its
// own, side by side; each case gets a fresh, empty per-user configuration
// folder, removed when it ends, so that no two cases ever share a settings
// file, whether they run in processes of their own or all in one. The
// binary starts on the stand-in platform: a case installs what it needs
// over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/stand_in_platform.h"

namespace {

class FreshConfigFolder : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    const char* base = std::getenv("QM_TEST_TMP");
    folder_ = std::string(base != nullptr ? base : "/tmp") + "/config.XXXXXX";
    if (mkdtemp(folder_.data()) == nullptr) {
      folder_.clear();
      return;
    }
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (folder_.empty()) return;
    // A case may have left its folder read-only.
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
  }

 private:
  std::string folder_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::InstallStandInPlatform();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshConfigFolder);
  return RUN_ALL_TESTS();
}
