// A call to a platform service that nobody installed is a fault of the
// start-up, and says so: one line naming the service on stderr, then (in a
// debug build) the end of the process; a release build goes on with the
// stand-in and does not repeat the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/draw/services.h"
#include "platform/print/services.h"
#include "platform/system/services.h"
#include "platform/ui/services.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_hook.h"

namespace {

// Calls one platform function per case while the ui, draw, system and print tables are all empty,
// in a child process whose stderr is matched against a regular expression. The table at the end
// pairs each call with the service name its report must carry, and the fixture's hooks empty the
// tables before the test body runs. NDEBUG picks the check: two calls and a normal exit, or one
// call that ends the process. Since the calls run only in the child, a report made in one case
// cannot silence the next.
struct MissingCase {
  const char* name;
  const char* service;          // as the line names it
  std::function<void()> call;
  const char* standInWrites = "";  // what the stand-in itself writes per call (a regular expression)
};

class MissingServiceTest : public ::testing::TestWithParam<MissingCase> {
 private:
  // Nothing installed in any area, for the case's scope.
  ScopedHook<platform::ui::Services> ui_{platform::ui::Services{}};
  ScopedHook<platform::draw::Services> draw_{platform::draw::Services{}};
  ScopedHook<platform::system::Services> system_{platform::system::Services{}};
  ScopedHook<platform::print::Services> print_{platform::print::Services{}};
};

TEST_P(MissingServiceTest, IsReportedByName) {
  const MissingCase& c = GetParam();
  // Goes into the patterns unescaped, which works while service names hold only letters and
  // colons, as neither is special in a regular expression.
  const std::string line = std::string("platform service not installed: ") + c.service + "\n";
#ifdef NDEBUG
  // The second call shows that the report is not repeated: for MessageBox the child must write the
  // report, then "[Search] Not found" twice, then "went on". With ^ and $ around the pattern a
  // second report would fail the match, and exit code 0 shows that the process outlived both
  // calls.
  EXPECT_EXIT(
      {
        c.call();
        c.call();
        std::fputs("went on\n", stderr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^" + line + c.standInWrites + c.standInWrites + "went on\n$");
#else
  // The pattern has no $ at its end, so whatever the dying process writes after the report does
  // not matter.
  EXPECT_DEATH(c.call(), "^" + line);
#endif
}

// Only the address is used here, as a window or menu handle that is not null.
int owner = 0;
platform::WindowHandle window = &owner;

// The first field becomes the test's name, so it must be unique and hold only letters, digits and
// underscores. ReadClipboard and WriteClipboard expect the same service name, and each expects a
// report of its own.
INSTANTIATE_TEST_SUITE_P(
    EveryMember, MissingServiceTest,
    ::testing::Values(
        MissingCase{"GetClientRect", "ui::Services::getClientRect", [] { platform::GetClientRect(window); }},
        MissingCase{"GetRect", "ui::Services::getRect", [] { platform::GetRect(window); }},
        MissingCase{"MoveWindow", "ui::Services::moveWindow", [] { platform::MoveWindow(window, 1, 2, 3, 4, true); }},
        MissingCase{"ShowWindow", "ui::Services::showWindow",
                    [] { platform::ShowWindow(window, platform::SW_SHOWNORMAL); }},
        MissingCase{"GetWindowPlacement", "ui::Services::getWindowPlacement",
                    [] { platform::GetWindowPlacement(window); }},
        MissingCase{"SetFullScreen", "ui::Services::setFullScreen", [] { platform::SetFullScreen(window, true); }},
        MissingCase{"GetSystemMetrics", "ui::Services::getSystemMetrics",
                    [] { platform::GetSystemMetrics(platform::SM_CXVSCROLL); }},
        MissingCase{"SetScrollRange", "ui::Services::setScrollRange", [] { platform::SetScrollRange(window, 9, 1); }},
        MissingCase{"GetScrollPosition", "ui::Services::getScrollPosition",
                    [] { platform::GetScrollPosition(window); }},
        MissingCase{"InvalidateRect", "ui::Services::invalidate", [] { platform::InvalidateRect(window, true); }},
        MissingCase{"GetMenu", "ui::Services::getMenu", [] { platform::GetMenu(window); }},
        MissingCase{"IsMenuItemChecked", "ui::Services::isMenuItemChecked",
                    [] { platform::IsMenuItemChecked(&owner, 1); }},
        MissingCase{"CheckMenuItem", "ui::Services::checkMenuItem", [] { platform::CheckMenuItem(&owner, 1, true); }},
        MissingCase{"GetDC", "ui::Services::getDC", [] { platform::GetDC(window); }},
        MissingCase{"ReleaseDC", "ui::Services::releaseDC", [] { platform::ReleaseDC(window, nullptr); }},
        MissingCase{"DestroyWindow", "ui::Services::destroyWindow", [] { platform::DestroyWindow(window); }},
        MissingCase{"PostQuitMessage", "ui::Services::postQuitMessage", [] { platform::PostQuitMessage(0); }},
        MissingCase{"GetScreens", "ui::Services::getScreens", [] { platform::GetScreens(); }},
        MissingCase{"MessageBox", "ui::Services::messageBox",
                    [] { platform::MessageBox(window, u"Not found", u"Search", platform::MB_OK); },
                    "\\[Search\\] Not found\n"},
        MissingCase{"ListFontFaces", "draw::Services::listFontFaces", [] { platform::ListFontFaces(); }},
        MissingCase{"DefaultFaceName", "draw::Services::defaultFaceName", [] { platform::DefaultFaceName(); }},
        MissingCase{"ReadClipboard", "system::Services::clipboard", [] { platform::ReadClipboard(); }},
        MissingCase{"WriteClipboard", "system::Services::clipboard", [] { platform::WriteClipboard(u"x"); }},
        MissingCase{"OpenUrlInBrowser", "system::Services::openUrl",
                    [] { platform::OpenUrlInBrowser(window, u"https://example.org/"); }},
        MissingCase{"PageSetupDlg", "print::Services::pageSetup",
                    [] {
                      platform::PageSetupData data;
                      platform::PageSetupDlg(data);
                    }},
        MissingCase{"CreatePrinterDC", "print::Services::createPrinterDC",
                    [] { platform::CreatePrinterDC(nullptr, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
