// Printing on the fixed-metrics printer through a page setup the test
// answers: the body and bands of each page, the page run, the stored
// margins and printer settings, and every way the job can stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "output/print_bands.h"
#include "output/print_job.h"
#include "output/print_lesson.h"
#include "platform/print/services.h"
#include "platform/testing/fixed_metrics_printer.h"
#include "shell/settings_store.h"
#include "tests/output/output_fixture.h"

namespace {

using platform::DrawCall;
using platform::DrawKind;

// What is left of a print job once its printer is gone. Events and liveFonts are overwritten by
// each job while pages are appended, so a test that prints twice and counts pages has to reset
// this struct in between.
struct Printed {
  std::vector<std::u16string> events;
  std::vector<std::vector<DrawCall>> pages;
  int liveFonts = 0;
};

// Hands what it recorded to the test when the job deletes it.
class KeptPrinter : public platform::FixedMetricsPrinter {
 public:
  // The caller keeps ownership of out, which must outlive the printer because it is written in the
  // destructor.
  KeptPrinter(Printed* out, int dpi, int width, int height) : FixedMetricsPrinter(dpi, width, height), out_(out) {}
  // The base part is still alive while this body runs, so its record can be read here. A job that
  // never deletes its printer leaves the test with empty results, so the checks on pages and
  // events also depend on that deletion.
  ~KeptPrinter() override {
    out_->events = events;
    for (std::size_t i = 0; i < pageStarts.size(); ++i) out_->pages.push_back(Page(i));
    // Counted at the moment of deletion: a font the job frees only after deleting the printer
    // still shows up as live.
    out_->liveFonts = liveFonts;
  }

 private:
  Printed* out_;
};

// Copies the block's content and leaves the block with its owner. GlobalSize counts bytes, so it
// is halved to get the number of UTF-16 units: 18 bytes give the 9 units of "printer A".
std::u16string Bytes(platform::GlobalHandle block) {
  const auto* bytes = static_cast<const char16_t*>(platform::GlobalLock(block));
  std::u16string s(bytes, platform::GlobalSize(block) / 2);
  platform::GlobalUnlock(block);
  return s;
}

// The reverse of Bytes: two bytes for each unit and no terminator, so the length comes from the
// block's size alone. The caller owns the new block.
platform::GlobalHandle Block(std::u16string_view s) {
  platform::GlobalHandle block = platform::GlobalAlloc(0, s.size() * 2);
  std::copy(s.begin(), s.end(), static_cast<char16_t*>(platform::GlobalLock(block)));
  platform::GlobalUnlock(block);
  return block;
}

// Runs PrintLesson with the page setup dialog and the printer both replaced by hooks. The hooks
// read the public settings below when they are called, not when they are installed, so a test may
// change them at any point before it prints, and again between two prints.
class PrintTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // An arbitrary value that the tests only compare, to see that a message box names the main
    // window as its owner.
    Settings.mainWindow = reinterpret_cast<platform::WindowHandle>(0x77);
    pageSetup_.Replace([this](platform::PageSetupData& data) {
      // What the dialog is offered has to be recorded first, since an accepted answer overwrites
      // the same fields below.
      offeredMargins.push_back(data.margins);
      offeredDevModes.push_back(data.devMode ? Bytes(data.devMode) : u"");
      // A dialog that is cancelled or fails leaves the data as it was offered, so anything stored
      // afterwards would be the job's own doing.
      if (answer.accepted) {
        data.margins = chosenMargins;
        data.devMode = Block(chosenPrinter);
        data.devNames = Block(u"names");
      }
      return answer;
    });
    printers_.Replace([this](const void* devMode, std::size_t bytes) {
      factoryDevModes.emplace_back(static_cast<const char16_t*>(devMode), bytes / 2);
      // Stands for a printer that cannot be opened. The settings it was asked for are already
      // recorded by then, and no KeptPrinter exists, so printed stays untouched.
      if (!makePrinter) return static_cast<platform::DeviceContext*>(nullptr);
      auto* printer = new KeptPrinter(&printed, dpi, pageWidth, pageHeight);
      // An empty rule is not copied, so the printer keeps the metrics it was built with.
      if (metricsRule) printer->metricsRule = metricsRule;
      printer->startDocAnswer = startDocAnswer;
      printer->startPageAnswers = startPageAnswers;
      return static_cast<platform::DeviceContext*>(printer);
    });
  }
  void TearDown() override {
    platform::FreeBytes(view.text);
    // A print leaves the chosen settings in this global for the next one, so it has to be freed
    // and cleared here or one test's printer would be offered in another.
    if (lastDevMode) lastDevMode = platform::GlobalFree(lastDevMode);
    OutputTest::TearDown();
  }

  // A main view holding the lesson, as the window has it.
  void ShowLesson(std::uint8_t* text, std::int32_t size = 10) {
    view.text = text;
    view.font = Choice(u"Face", size);
  }

  // The texts drawn on a page, in order.
  static std::vector<std::u16string> Texts(const std::vector<DrawCall>& page) {
    std::vector<std::u16string> texts;
    for (const DrawCall& call : page) {
      if (call.kind == DrawKind::Text) texts.push_back(call.text);
    }
    return texts;
  }
  // Gives the first match, or null when the text was not drawn. The pointer leads into the page
  // passed in and is valid only as long as that vector is unchanged.
  static const DrawCall* Find(const std::vector<DrawCall>& page, std::u16string_view text) {
    for (const DrawCall& call : page) {
      if (call.kind == DrawKind::Text && call.text == text) return &call;
    }
    return nullptr;
  }

  static std::u16string Mark(std::int32_t base) {
    const auto mark = HeaderMark(base);
    return {mark.begin(), mark.end()};
  }

  ReadingView view{};
  Printed printed;
  // Accepted, then the dialog's error code. A refusal with code 0 is the user's cancel and stays
  // silent; a refusal with another code is a failure the user is told about.
  platform::PageSetupAnswer answer{true, 0};
  PrintMargins chosenMargins{1000, 1000, 1000, 1000};
  std::u16string chosenPrinter = u"printer A";
  bool makePrinter = true;
  // At 72 dpi a point is a pixel and an inch margin is 72 pixels, which keeps the expected
  // positions easy to work out by hand.
  int dpi = 72, pageWidth = 400, pageHeight = 500;
  std::function<platform::FixedFontMetrics(const platform::FontRequest&)> metricsRule;
  int startDocAnswer = 1;
  std::vector<int> startPageAnswers;

  std::vector<PrintMargins> offeredMargins;
  std::vector<std::u16string> offeredDevModes;
  std::vector<std::u16string> factoryDevModes;

 private:
  // The hooks are declared last, so they are destroyed before the members their lambdas use.
  ScopedHook<platform::PageSetupHook> pageSetup_{&platform::print::Services::pageSetup, nullptr};
  ScopedHook<platform::PrinterFactory> printers_{&platform::print::Services::createPrinterDC, nullptr};
};

constexpr std::uint8_t PlainGap = 0x91;

// n runs of the two letters "ab", each followed by its gap.
std::uint8_t* RepeatedLesson(int n) {
  return MakeLesson(std::vector<RunSource>(static_cast<std::size_t>(n), RunSource{PlainGap, 0, "ab"}));
}
// A complete job of three pages: each page is closed before the next one starts, and the document
// is closed once, at the end.
const std::vector<std::u16string> FullJob3 = {u"StartDoc Quenmoor (Hebrew)", u"StartPage", u"EndPage", u"StartPage",
                                              u"EndPage", u"StartPage", u"EndPage", u"EndDoc"};

// Inch margins are 600 pixels here, so the printable area runs from 600 to 4200 across and from
// 600 to 6000 down. The mark takes the top 80 pixels and the footer the bottom 80, from 5920. The
// body starts at 600 + 80 + 5 = 685, the 5 being the space below the band.
TEST_F(PrintTest, BodyAndBandsOnA600DpiPage) {
  dpi = 600, pageWidth = 4800, pageHeight = 6600;
  // The 8-point band fonts (67 pixels asked) are 80 high on this printer.
  metricsRule = [](const platform::FontRequest& r) {
    // Eight points at 600 dpi are 8 * 600 / 72 = 66.7, rounded to 67; the negative height asks for
    // the character height. Answering 80 shows that the bands are sized by the font's real metrics
    // and not by the height requested.
    return r.height == -67 ? platform::FixedFontMetrics{80, 60, 40, 80} : platform::DefaultFixedMetrics(r);
  };
  ShowLesson(MakeLesson({{PlainGap, 0, "ab"}}));
  PrintLesson(&view);

  ASSERT_EQ(printed.pages.size(), 1u);
  const auto& page = printed.pages[0];
  // The stored letters are offsets from 'a' added to the letter base: 'a' becomes 1488 + 0 and 'b'
  // 1488 + 1, the first two Hebrew letters.
  const DrawCall* body = Find(page, u"\u05D0\u05D1");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->rect.top, 685);
  const DrawCall* footer = Find(page, FooterText);
  const DrawCall* number = Find(page, u" Page 1");
  const DrawCall* mark = Find(page, Mark(1488));
  ASSERT_TRUE(footer && number && mark);
  EXPECT_EQ(footer->rect, (platform::Rect{600, 5920, 4200, 6000}));
  // Footer and page number share one rectangle and stay apart only by alignment, the number being
  // drawn with DT_RIGHT.
  EXPECT_EQ(number->rect, footer->rect);
  EXPECT_EQ(mark->rect, (platform::Rect{600, 600, 4200, 680}));
  const unsigned band = platform::DT_NOPREFIX | platform::DT_SINGLELINE | platform::DT_VCENTER;
  EXPECT_EQ(footer->format, band);
  EXPECT_EQ(number->format, band | platform::DT_RIGHT);
  EXPECT_EQ(mark->format, band | platform::DT_RIGHT);
  EXPECT_EQ(footer->bkMode, platform::TRANSPARENT);
  EXPECT_EQ(footer->textColour, 0u);
}

// The same page as in the test above, with the reservation called directly. The height loses both
// bands and 5 pixels beside each: 5400 - 2 * 80 - 2 * 5 = 5230. The font selected before the
// measuring has to be selected again afterwards.
TEST_F(PrintTest, BandsComeOutOfTheBody) {
  platform::FixedMetricsDC dc(600, 4800, 6600);
  dc.metricsRule = [](const platform::FontRequest& r) {
    return r.height == -67 ? platform::FixedFontMetrics{80, 60, 40, 80} : platform::DefaultFixedMetrics(r);
  };
  ReadingView page{};
  page.dc = &dc;
  page.font = Choice(u"Face", 10);
  page.x = 600, page.y = 600, page.width = 3600, page.height = 5400;
  const platform::FontHandle before = dc.CurrentFont();
  const PrintBands bands = ReservePrintBands(&page);
  EXPECT_EQ(bands.above, 80);
  EXPECT_EQ(bands.below, 80);
  EXPECT_EQ(page.y, 685);
  EXPECT_EQ(page.height, 5230);
  EXPECT_EQ(dc.CurrentFont(), before);
  DestroyReadingView(&page, ViewRecord::Keep);
}

TEST_F(PrintTest, ThreePagesEachWithFooterNumberAndMark) {
  // 72 dpi, inch margins: a body of 330 pixels after the 8-pixel bands; each
  // run is a 10-pixel line and its gap, so 17 runs fit a page.
  std::uint8_t* text = RepeatedLesson(40);
  ShowLesson(text);
  PrintLesson(&view);

  EXPECT_EQ(printed.events, FullJob3);
  ASSERT_EQ(printed.pages.size(), 3u);
  int bodyLines = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto texts = Texts(printed.pages[i]);
    // Builds the number from a single digit, which is enough for up to nine pages.
    const std::u16string number = u" Page " + std::u16string(1, char16_t(u'1' + i));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), number), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::u16string(FooterText)), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), Mark(1488)), 1);
    const auto lines = std::count(texts.begin(), texts.end(), u"\u05D0\u05D1");
    // The 40 runs split into 17 + 17 + 6. The sum checked below shows that no run is lost or drawn
    // twice where a page breaks.
    EXPECT_EQ(lines, i < 2 ? 17 : 6);
    bodyLines += static_cast<int>(lines);
  }
  EXPECT_EQ(bodyLines, 40);
  EXPECT_EQ(printed.liveFonts, 0);
  // The text is still the main view's.
  EXPECT_EQ(view.text, text);
  // Drawing converts letters to the display base, so an 'a' still in place shows that the view's
  // own text was not converted.
  EXPECT_EQ(view.text[2], 'a');
}

// The mark's letters lie 3, 17 and 1 above the base: 1488 gives U+05D3, U+05E1 and U+05D1. Base
// 224 gives 0xE3, 0xF1 and 0xE1, and base 97 gives those same characters instead of Latin letters.
TEST(HeaderMark, HebrewLettersInTheUnicodeBaseOnly) {
  const auto unicode = HeaderMark(1488);
  EXPECT_EQ(std::u16string(unicode.begin(), unicode.end()), u"\u05D3\"\u05E1\u05D1");
  for (const std::int32_t base : {224, 97}) {
    const auto mark = HeaderMark(base);
    EXPECT_EQ(std::u16string(mark.begin(), mark.end()), u"\u00E3\"\u00F1\u00E1") << base;
  }
}

TEST_F(PrintTest, MarkFollowsTheViewsLetterBase) {
  ShowLesson(MakeLesson({{PlainGap, 0, "ab"}}));
  // The settings still hold 1488 from the fixture, so finding the mark for 224 shows that the base
  // is taken from the view.
  view.font.letterBase = 224;
  PrintLesson(&view);
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_NE(Find(printed.pages[0], Mark(224)), nullptr);
}

// A 400-point font at 72 dpi asks for 400 pixels, more than the 330 of the body. The job must
// still stop after one page instead of starting page after page on which nothing fits.
TEST_F(PrintTest, LineTallerThanTheBodyEndsTheJobWithNothingPainted) {
  ShowLesson(MakeLesson({{PlainGap, 0, "ab"}}), 400);
  PrintLesson(&view);
  EXPECT_EQ(printed.events,
            (std::vector<std::u16string>{u"StartDoc Quenmoor (Hebrew)", u"StartPage", u"EndPage", u"EndDoc"}));
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_TRUE(Texts(printed.pages[0]).empty());
}

void StoreMargins(std::uint32_t left, std::uint32_t top, std::uint32_t right, std::uint32_t bottom) {
  WriteNumber("PrintLeft", left);
  WriteNumber("PrintTop", top);
  WriteNumber("PrintRight", right);
  WriteNumber("PrintBottom", bottom);
}

// A value that was never stored reads as -1, so a left margin of -1 tells that no print got as far
// as storing them.
PrintMargins StoredMargins() {
  return {ReadNumber(SettingsKey, "PrintLeft", -1), ReadNumber(SettingsKey, "PrintTop", -1),
          ReadNumber(SettingsKey, "PrintRight", -1), ReadNumber(SettingsKey, "PrintBottom", -1)};
}

TEST_F(PrintTest, ChosenMarginsAndPrinterAreUsedStoredAndOfferedNextTime) {
  ShowLesson(MakeLesson({{PlainGap, 0, "ab"}}));
  // Set before the first print, this stands for the settings an earlier print left behind.
  lastDevMode = Block(u"remembered");
  chosenMargins = {500, 250, 750, 1500};
  PrintLesson(&view);

  // Nothing stored yet: one inch each, and the settings of the last print.
  ASSERT_EQ(offeredMargins.size(), 1u);
  EXPECT_EQ(offeredMargins[0], (PrintMargins{1000, 1000, 1000, 1000}));
  EXPECT_EQ(offeredDevModes[0], u"remembered");
  EXPECT_EQ(factoryDevModes, std::vector<std::u16string>{u"printer A"});
  EXPECT_EQ(StoredMargins(), chosenMargins);
  // 72 dpi: the body starts half an inch in and a quarter inch down, below the mark's band.
  ASSERT_EQ(printed.pages.size(), 1u);
  // A quarter inch is 18 pixels at 72 dpi, the mark's band is 8, and 5 are left free below it, so
  // the body starts at 31.
  EXPECT_EQ(Find(printed.pages[0], u"\u05D0\u05D1")->rect.top, 18 + 8 + 5);
  EXPECT_EQ(Find(printed.pages[0], FooterText)->rect.left, 36);

  // The second print uses the same view without showing the lesson again. It is offered the
  // printer chosen the first time, and its own choice then takes that one's place.
  chosenPrinter = u"printer B";
  PrintLesson(&view);
  ASSERT_EQ(offeredMargins.size(), 2u);
  EXPECT_EQ(offeredMargins[1], (PrintMargins{500, 250, 750, 1500}));
  EXPECT_EQ(offeredDevModes[1], u"printer A");
  EXPECT_EQ(Bytes(lastDevMode), u"printer B");
  EXPECT_TRUE(messages.requests.empty());
}

TEST_F(PrintTest, CancelPrintsNothingAndKeepsTheStoredMargins) {
  StoreMargins(100, 200, 300, 400);
  answer = {false, 0};
  ShowLesson(MakeLesson({{PlainGap, 0, "ab"}}));
  PrintLesson(&view);
  ASSERT_EQ(offeredMargins.size(), 1u);
  EXPECT_EQ(offeredMargins[0], (PrintMargins{100, 200, 300, 400}));
  EXPECT_TRUE(factoryDevModes.empty());
  EXPECT_TRUE(messages.requests.empty());
  EXPECT_EQ(StoredMargins(), (PrintMargins{100, 200, 300, 400}));
  EXPECT_EQ(ReadBytes("DevMode"), nullptr);
}

struct ErrorCase {
  unsigned code;
  const char16_t* text;
};

class PrintErrorTest : public PrintTest, public ::testing::WithParamInterface<ErrorCase> {};

// The dialog's failure ends the print before a printer is asked for and before any margin is
// stored.
TEST_P(PrintErrorTest, FailedPageSetupTellsItsErrorAndPrintsNothing) {
  answer = {false, GetParam().code};
  ShowLesson(MakeLesson({{PlainGap, 0, "ab"}}));
  PrintLesson(&view);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].text, GetParam().text);
  EXPECT_EQ(messages.requests[0].caption, u"Error Printing");
  EXPECT_EQ(messages.requests[0].owner, Settings.mainWindow);
  EXPECT_EQ(messages.requests[0].flags, platform::MB_OK);
  EXPECT_TRUE(factoryDevModes.empty());
  EXPECT_EQ(StoredMargins().left, -1);
}

// The known codes run from 1 to 12 and from 0x1001 to 0x100C, with 0xFFFF on its own. 13 and
// 0x100D lie just past the two runs and check the fallback text. The code, in decimal, is part of
// the test's name (0x1001 gives Code4097), so a code may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Codes, PrintErrorTest,
    ::testing::Values(
        ErrorCase{1, u"Struct Size"}, ErrorCase{2, u"Initialization"}, ErrorCase{3, u"No Template"},
        ErrorCase{4, u"No hInstance"}, ErrorCase{5, u"Load String Failure"},
        ErrorCase{6, u"Find Resource Failure"}, ErrorCase{7, u"Load Resource Failure"},
        ErrorCase{8, u"Lock Resource Failure"}, ErrorCase{9, u"Memory Allocation Failure"},
        ErrorCase{10, u"Memory Lock Failure"}, ErrorCase{11, u"No Hook"},
        ErrorCase{12, u"RegisterWindowMessage Fail"}, ErrorCase{0x1001, u"Setup Failure"},
        ErrorCase{0x1002, u"Parse Failure"}, ErrorCase{0x1003, u"Return Default Failure"},
        ErrorCase{0x1004, u"Load Driver Failure"}, ErrorCase{0x1005, u"GetDevMode Fail"},
        ErrorCase{0x1006, u"Init Failure"}, ErrorCase{0x1007, u"No Printer Drivers Were Found"},
        ErrorCase{0x1008, u"No Default Printer"},
        ErrorCase{0x1009, u"DevMode and DevNames Are For Different Printers"},
        ErrorCase{0x100A, u"Create Information Context  Failure"}, ErrorCase{0x100B, u"Printer Not Found"},
        ErrorCase{0x100C, u"Default Different"}, ErrorCase{0xFFFF, u"Dialog Failure"},
        ErrorCase{13, u"Unknown Error"}, ErrorCase{0x100D, u"Unknown Error"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return "Code" + std::to_string(info.param.code); });

// Pins down the order of storing: the printer settings are written before the printer is opened,
// the margins only later, so this failure leaves the first stored and the second not.
TEST_F(PrintTest, NoPrinterContextIsToldAfterTheSettingsAreStored) {
  makePrinter = false;
  ShowLesson(MakeLesson({{PlainGap, 0, "ab"}}));
  PrintLesson(&view);
  ASSERT_EQ(messages.requests.size(), 1u);
  EXPECT_EQ(messages.requests[0].text, u"Printer Initialitazion failed!");
  EXPECT_EQ(messages.requests[0].caption, u"Error");
  std::uint32_t length = 0;
  // The length comes back in bytes, and the buffer belongs to the caller, who frees it below.
  std::uint8_t* stored = ReadBytesSized("DevMode", nullptr, &length);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(stored), length / 2), u"printer A");
  platform::FreeBytes(stored);
  EXPECT_EQ(StoredMargins().left, -1);
}

// When the document or its first page fails to start, no EndDoc is sent and no margins are stored,
// unlike a failure on a later page.
TEST_F(PrintTest, DocumentThatDoesNotStartPrintsNothingQuietly) {
  for (const bool docFails : {true, false}) {
    SCOPED_TRACE(docFails ? "StartDoc" : "first StartPage");
    // Clears the previous round's events, which would otherwise count in this one.
    printed = {};
    startDocAnswer = docFails ? 0 : 1;
    startPageAnswers = docFails ? std::vector<int>{} : std::vector<int>{-1};
    ShowLesson(MakeLesson({{PlainGap, 0, "ab"}}));
    PrintLesson(&view);
    // Each round makes its own lesson, so the old one is freed here. The pointer is cleared so
    // that TearDown does not free the same block again.
    platform::FreeBytes(view.text);
    view.text = nullptr;
    EXPECT_TRUE(printed.pages.empty());
    EXPECT_EQ(std::count(printed.events.begin(), printed.events.end(), u"EndDoc"), 0);
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_EQ(StoredMargins().left, -1);
  }
}

// The first StartPage succeeds and the second answers 0. The page that failed gets no EndPage, but
// the document already holds a page and is closed with EndDoc.
TEST_F(PrintTest, LaterPageThatDoesNotStartEndsTheDocument) {
  startPageAnswers = {1, 0};
  ShowLesson(RepeatedLesson(40));
  PrintLesson(&view);
  EXPECT_EQ(printed.events, (std::vector<std::u16string>{u"StartDoc Quenmoor (Hebrew)", u"StartPage", u"EndPage",
                                                         u"StartPage", u"EndDoc"}));
  EXPECT_EQ(printed.pages.size(), 1u);
}

// Without a view the print returns before the page setup is shown.
TEST_F(PrintTest, NoViewDoesNothing) {
  PrintLesson(nullptr);
  EXPECT_TRUE(offeredMargins.empty());
}

}  // namespace
