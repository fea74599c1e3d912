/*
 * Checks how a product id is escaped, how the update address is assembled within a given room, and
 * that addresses reach the URL opener with the window that asked. Encode drives EncodeProductId
 * directly. The tests that open something first put a RecordedUrls in scope, which takes over the
 * opener, then call the dialog function and read what was recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/open_url.h"
#include "platform/system/url_opener.h"
#include "platform/system/services.h"
#include "tests/support/scoped_hook.h"

namespace {

// The string is exactly room units long and is cut to the returned count, so that count must cover
// just what was written; a leftover question mark would fail the comparison.
std::u16string Encode(std::u16string_view text, std::size_t room = 64) {
  std::u16string out(room, u'?');
  out.resize(EncodeProductId(text, out.data(), room));
  return out;
}

struct EncodeCase {
  const char* name;
  std::u16string text;
  std::u16string encoded;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class EncodeProductIdTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeProductIdTest, EncodesUnitByUnit) {
  EXPECT_EQ(Encode(GetParam().text), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeProductIdTest,
    ::testing::Values(EncodeCase{"LettersDigitsDotSlashKept", u"AZaz09./", u"AZaz09./"},
                      EncodeCase{"SpaceBecomesPlus", u"a b", u"a+b"},
                      EncodeCase{"ParenthesesEscaped", u"(x)", u"%28x%29"},
                      EncodeCase{"ControlAndPunctuationTwoDigits", u"\t&-", u"%09%26%2D"},
                      EncodeCase{"HebrewAlefThreeDigits", u"\u05D0", u"%5D0"},
                      EncodeCase{"ProductId", std::u16string(ProductId),
                                 u"Dravenholt/Quenmoor+%28Hebrew%29"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeProductId, NeverSplitsAnEscapeOrPassesItsRoom) {
  // After ab two units are left, and %28 needs three, so encoding stops there and c is not tried
  // in the gap.
  EXPECT_EQ(Encode(u"ab(c", 4), u"ab");
  EXPECT_EQ(Encode(u"ab(c", 5), u"ab%28");
  EXPECT_EQ(Encode(u"\u05D0", 3), u"");
}

// Each address handed to the URL opener, with its owner, for a scope.
struct RecordedUrls {
  // Declared before the opener that appends to it, so it is built first and outlives the hook.
  std::vector<std::pair<platform::WindowHandle, std::u16string>> opened;
  ScopedHook<platform::UrlOpener> opener{&platform::system::Services::openUrl,
                                         [this](platform::WindowHandle owner, std::u16string_view url) {
                                           opened.emplace_back(owner, std::u16string(url));
                                         }};
};

TEST(CheckForUpdates, OpensTheWholeRequestOnce) {
  RecordedUrls urls;
  auto& opened = urls.opened;
  int owner = 0;
  CheckForUpdates(&owner);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, &owner);
  EXPECT_EQ(opened[0].second,
            u"https://dravenholt.example/cgi-bin/upgrade?p=windows/"
            u"Dravenholt/Quenmoor+%28Hebrew%29&v=1.83g");
}

TEST(BuildUpdateUrl, StaysInsideASmallBuffer) {
  char16_t buffer[40];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  // The limit of 30 counts the closing zero, leaving 29 units of address. The unit at index 30
  // lies past the limit and must keep its filler.
  const std::size_t length = BuildUpdateUrl(buffer, 30);
  EXPECT_EQ(length, 29u);
  EXPECT_EQ(std::u16string(buffer), std::u16string(UpdateUrlPrefix.substr(0, 29)));
  EXPECT_EQ(buffer[30], u'#');
}

// The home page goes to the opener with its owner; once the opener is taken
// away, nothing reaches it (and nothing fails).
TEST(OpenUrl, HomePageGoesToTheOpenerUntilItIsRemoved) {
  RecordedUrls urls;
  auto& opened = urls.opened;
  int owner = 0;
  OpenHomePage(&owner);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, &owner);
  EXPECT_EQ(opened[0].second, u"https://dravenholt.example/");

  urls.opener.Replace(platform::StandInServices<platform::system::Services>().openUrl);  // opens nothing
  OpenHomePage(&owner);
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
