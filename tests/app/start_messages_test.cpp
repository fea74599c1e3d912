// The start's own message: the platform check.
#include "app/platform_check.h"
#include "platform/platform_version.h"
#include "tests/app/reader_fixture.h"

namespace {

TEST_F(ReaderTest, OlderPlatformFamilyIsRefused) {
  for (int id : {platform::VER_PLATFORM_WIN32s, platform::VER_PLATFORM_WIN32_WINDOWS}) {
    messages.clear();
    platform::SetPlatformIdHook([id] { return id; });
    EXPECT_FALSE(CheckPlatform());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              u"This Application does NOT run on:\n\n\tWINDOWS 95\n\tWINDOWS 98\n\tWINDOWS ME\n");
    EXPECT_EQ(messages[0].caption, u"www.dravenholt.example");
    EXPECT_EQ(messages[0].flags, platform::MB_ICONERROR);
    EXPECT_EQ(messages[0].owner, nullptr);
  }
  platform::SetPlatformIdHook(nullptr);
  messages.clear();
  EXPECT_TRUE(CheckPlatform());
  EXPECT_TRUE(messages.empty());
}

}  // namespace
