// The settings reads and writes, the start-up load and the exit save.
#include "shell/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/alloc_or_abort.h"
#include "shell/flags.h"
#include "shell/settings_load_save.h"
#include "shell/settings_record.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "tests/support/case_name.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_hook.h"
#include "tests/platform/store/scratch_config_home.h"
#include "view/reading_view.h"

namespace {

// Runs the settings code against a store file in a scratch config home: a test writes the file as
// text, or through the writers, then reads it back and compares. The load and save tests pass
// everything through the one global Settings record, so they reset it before a load, and a save
// test resets it again between saving and loading. Hooks make allocations fail and catch the
// message box and the shutdown. The reads, the writers, the load and the save each have a table
// whose rows become separate tests.
const std::string Header = "Windows Registry Editor Version 5.00\n\n";
// The key line that the values below it belong to, up to the next key line. It has to name the
// same key as SettingsKey, or the reads find nothing and every row sees defaults.
const std::string SettingsLine = "[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n";

// Adds no line end of its own, so each value line passed in must bring its "\n". A row that leaves
// it out tests a file cut off in the middle of a line.
std::string SettingsFile(const std::string& values) { return Header + SettingsLine + values; }

// Copies up to the first zero unit, so the face in the record must be terminated. Whatever lies
// behind the terminator does not count in a comparison.
std::u16string Face() { return std::u16string(Settings.fontChoice.face); }
// The pattern is kept as bytes in the letter code. They are compared as plain chars up to the
// first zero byte, which is why a row can write a pattern as "a{".
std::string Pattern() { return reinterpret_cast<const char*>(Settings.searchPattern); }

// --- ReadNumber ---------------------------------------------------------

struct NumberCase {
  const char* name;
  std::string valueLine;  // "FontSize" as stored; empty: missing
  std::int32_t expected;  // with the default 77
};

class ReadNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberTest, FollowsTheDigitRule) {
  ScratchConfigHome scratch;
  ScratchConfigHome::PutStoreFile(SettingsFile(GetParam().valueLine));
  EXPECT_EQ(ReadNumber(SettingsKey, "FontSize", 77), GetParam().expected);
}

// Text is read as value * 10 + (unit - 48) for whatever unit comes: "1a" gives 1 * 10 + (97 - 48)
// = 59, and "-1" gives (45 - 48) * 10 + 1 = -29. The sum wraps at 32 bits, so 4294967297 reads as
// 1. A zero unit or the end of the bytes stops it. hex(4) is a number given by its bytes, low byte
// first: 01,01 is 257, while five bytes do not fit and give the default. The default 77 is a
// result no stored value here leads to, so it shows a failed read.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadNumberTest,
    ::testing::Values(NumberCase{"Missing", "", 77},
                      NumberCase{"Number", "\"FontSize\"=dword:0000000c\n", 12},
                      NumberCase{"NumberAllOnes", "\"FontSize\"=dword:ffffffff\n", -1},
                      NumberCase{"TextDigits", "\"FontSize\"=\"12\"\n", 12},
                      NumberCase{"TextDigitThenLetter", "\"FontSize\"=\"1a\"\n", 59},
                      NumberCase{"EmptyTextIsZeroNotDefault", "\"FontSize\"=\"\"\n", 0},
                      NumberCase{"MinusIsJustAUnit", "\"FontSize\"=\"-1\"\n", -29},
                      NumberCase{"TextWraps", "\"FontSize\"=\"4294967297\"\n", 1},
                      NumberCase{"TextStopsAtZero", "\"FontSize\"=hex(1):31,00,00,00,32,00\n", 1},
                      NumberCase{"TextWithoutTerminator", "\"FontSize\"=hex(1):31,00,32,00\n", 12},
                      NumberCase{"BytesReadAsText", "\"FontSize\"=hex:39,00\n", 9},
                      NumberCase{"ShortNumberZeroExtended", "\"FontSize\"=hex(4):01,01\n", 257},
                      NumberCase{"LongNumberFails", "\"FontSize\"=hex(4):01,00,00,00,00\n", 77}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings key lies below the gutter key in the path, yet they are separate: a value of one
// must not turn up in a read of the other.
TEST(ReadNumber, GutterKeyHoldsTheGutterBesideTheSettingsKey) {
  ScratchConfigHome scratch;
  EXPECT_EQ(ReadNumber(GutterKey, "SurroundingGutter", 10), 10);
  ScratchConfigHome::PutStoreFile(Header + "[HKEY_CURRENT_USER\\Software\\Dravenholt]\n\"SurroundingGutter\"=dword:00000007\n\n" +
                                  SettingsLine + "\"Flags\"=dword:00000001\n");
  EXPECT_EQ(ReadNumber(GutterKey, "SurroundingGutter", 10), 7);
  EXPECT_EQ(ReadNumber(SettingsKey, "SurroundingGutter", 10), 10);
  EXPECT_EQ(ReadNumber(SettingsKey, "Flags", 0), 1);

  // Saves a freshly reset record, so the run knows nothing of the gutter. The save must carry over
  // values of keys it does not write itself.
  ResetSettingsRecord();
  SaveSettings();
  EXPECT_EQ(ReadNumber(GutterKey, "SurroundingGutter", 10), 7);  // never written, still there
}

// A gutter the window can use whatever is stored: none below nothing, and
// none so wide that twice it leaves the coordinates.
TEST(ReadSurroundingGutter, StoredValuesReadAsUsableGutters) {
  // The stored number counts as signed: fffffff6 is -10 and 80000000 the lowest number there is,
  // so both read as 0. 3fff and 7fffffff both come out at the upper limit. Only a missing value
  // gives 10; a stored 0 stays 0.
  const struct {
    const char* stored;  // the value line, or none
    std::int32_t gutter;
  } cases[] = {
      {nullptr, 10},
      {"dword:00000007", 7},
      {"dword:00000000", 0},
      {"dword:fffffff6", 0},
      {"dword:80000000", 0},
      {"dword:00003fff", MaxSurroundingGutter},
      {"dword:7fffffff", MaxSurroundingGutter},
  };
  for (const auto& c : cases) {
    // A new scratch home for each row, so the row without a value does not find the file of
    // another.
    ScratchConfigHome scratch;
    if (c.stored)
      ScratchConfigHome::PutStoreFile(Header + "[HKEY_CURRENT_USER\\Software\\Dravenholt]\n\"SurroundingGutter\"=" + c.stored + "\n");
    EXPECT_EQ(ReadSurroundingGutter(), c.gutter) << (c.stored ? c.stored : "missing");
  }
}

// --- Writers and byte reads -----------------------------------------------

struct WriteCase {
  const char* name;
  // A function and not a result, because the table is built before a test has its scratch home.
  // The write must happen inside the test body.
  std::function<bool()> write;  // writes "Value"
  // The type counts as well as the bytes, since the store gives both back and the reads treat text
  // and numbers differently.
  platform::StoreValue stored;
};

class WriterTest : public ::testing::TestWithParam<WriteCase> {};

// Reads back with the platform call and not with the shell's own reads, so an error made alike in
// writing and reading cannot cancel itself out.
TEST_P(WriterTest, StoresTypeAndExactBytes) {
  ScratchConfigHome scratch;
  EXPECT_TRUE(GetParam().write());
  EXPECT_EQ(platform::ReadUserStoreValue(SettingsKey, "Value"), GetParam().stored);
}

// Begins with a zero, has another inside and ends without one, so a writer that took it for a
// string would store the wrong length.
const std::uint8_t SomeBytes[] = {0, 'a', 0, 0xFF};

// Numbers are stored low byte first: 0xD1140040 becomes 40 00 14 D1. Text is stored in two-byte
// units with its terminator, so even the empty text has two bytes. A byte string keeps its one
// zero byte, while WriteBytes adds nothing to the count it is given, and a count of 0 still stores
// a value, only an empty one.
INSTANTIATE_TEST_SUITE_P(
    Writers, WriterTest,
    ::testing::Values(
        WriteCase{"Number", [] { return WriteNumber("Value", 0xD1140040); }, {platform::REG_DWORD, {0x40, 0, 0x14, 0xD1}}},
        WriteCase{"Text", [] { return WriteText("Value", u"a\u05D0"); }, {platform::REG_SZ, {'a', 0, 0xD0, 0x05, 0, 0}}},
        WriteCase{"EmptyText", [] { return WriteText("Value", u""); }, {platform::REG_SZ, {0, 0}}},
        WriteCase{"ByteString", [] { return WriteByteString("Value", reinterpret_cast<const std::uint8_t*>("ab")); },
                  {platform::REG_BINARY, {'a', 'b', 0}}},
        WriteCase{"BytesExactlyTheCount", [] { return WriteBytes("Value", SomeBytes, 4); },
                  {platform::REG_BINARY, {0, 'a', 0, 0xFF}}},
        WriteCase{"NoBytes", [] { return WriteBytes("Value", SomeBytes, 0); }, {platform::REG_BINARY, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteReads, ComeBackWithTheirSizeOrTheFallback) {
  ScratchConfigHome scratch;
  // Serves only as an address to recognise. The reads hand this very pointer back when the value
  // is missing, so its content does not matter.
  std::uint8_t fallback[1];
  // 99 is a mark: a read that falls back must leave the length alone, so a caller cannot take a
  // changed length as the sign of a missing value.
  std::uint32_t length = 99;
  EXPECT_EQ(ReadBytesSized("Bookmarks", fallback, &length), fallback);
  EXPECT_EQ(length, 99u);
  EXPECT_EQ(ReadBytes("Bookmarks"), nullptr);
  EXPECT_EQ(ReadText("FontName"), nullptr);
  // The cast makes a handle that is only compared. It names no global block, so it must not be
  // locked or freed.
  auto* globalFallback = reinterpret_cast<platform::GlobalHandle>(fallback);
  EXPECT_EQ(ReadBytesGlobal("DevMode", globalFallback), globalFallback);

  ASSERT_TRUE(WriteBytes("Bookmarks", SomeBytes, 4));
  std::uint8_t* bytes = ReadBytesSized("Bookmarks", fallback, &length);
  // Stops the test here if the fallback came back: it is an array on the stack, and the FreeBytes
  // below may only be given a block the read allocated.
  ASSERT_NE(bytes, fallback);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(std::memcmp(bytes, SomeBytes, 4), 0);
  platform::FreeBytes(bytes);

  // This read gives its block as a global handle, so the bytes are reached through a lock and the
  // block goes back with GlobalFree, not FreeBytes. Its size must be the stored 4 bytes exactly.
  platform::GlobalHandle block = ReadBytesGlobal("Bookmarks", nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(platform::GlobalSize(block), 4u);
  EXPECT_EQ(std::memcmp(platform::GlobalLock(block), SomeBytes, 4), 0);
  platform::GlobalUnlock(block);
  platform::GlobalFree(block);
}

// --- Out of memory ----------------------------------------------------------

int ShutdownRuns = 0;
// Takes the place of the shutdown and simply returns, so the failed read goes on after it and its
// default can be checked.
void CountShutdown() { ++ShutdownRuns; }

struct OutOfMemoryCase {
  const char* name;
  // Runs one read, or a whole load, while no allocation succeeds, and compares its result with the
  // default. It must be called inside the hooks' block.
  std::function<bool()> readGivesItsDefault;
  int failedReads;  // each shows the message and runs the shutdown
};

class OutOfMemoryTest : public ::testing::TestWithParam<OutOfMemoryCase> {};

// The store file is written before the allocation hook is set, and the hook's block ends before
// the messages are compared. Only the read under test meets the shortage.
TEST_P(OutOfMemoryTest, ReadGivesItsDefaultAfterMessageAndShutdown) {
  ScratchConfigHome scratch;
  ScratchConfigHome::PutStoreFile(SettingsFile("\"FontName\"=\"David\"\n\"FontSize\"=\"12\"\n\"Bookmarks\"=hex:01,00\n"));
  MessageRecorder messages;
  // The counter is shared by all rows, so it starts again at zero for each.
  ShutdownRuns = 0;
  {
    ScopedHook shutdown(SetShutdownRoutine, CountShutdown);
    // Refuses every size, so the first allocation asked for through the hook already fails.
    ScopedHook noMemory(platform::SetAllocFailureHook, [](std::size_t) { return true; });
    EXPECT_TRUE(GetParam().readGivesItsDefault());
  }
  // One message for each failed read, no more and no fewer. The global read has a count of 0: it
  // falls back without a message or a shutdown.
  ASSERT_EQ(messages.requests.size(), static_cast<std::size_t>(GetParam().failedReads));
  for (const auto& box : messages.requests) {
    EXPECT_EQ(box.text, u"There is not enough memory, aborting");
    EXPECT_EQ(box.caption, u"Error");
    EXPECT_EQ(box.flags, platform::MB_ICONERROR);
    EXPECT_EQ(box.owner, nullptr);
  }
  EXPECT_EQ(ShutdownRuns, GetParam().failedReads);
}

// At namespace scope, so the rows' lambdas can name it without capturing and it is still there
// when the tests run.
std::uint8_t Fallback[1];

// FontSize is stored as the text "12", so reading the number has to fetch the text first and can
// run out of memory. The load fails twice because the file holds two of the values it reads,
// FontName and FontSize; it goes on after the first failure and leaves both at their defaults.
INSTANTIATE_TEST_SUITE_P(
    Reads, OutOfMemoryTest,
    ::testing::Values(
        OutOfMemoryCase{"ReadText", [] { return ReadText("FontName") == nullptr; }, 1},
        OutOfMemoryCase{"ReadNumberFromText", [] { return ReadNumber(SettingsKey, "FontSize", 5) == 5; }, 1},
        OutOfMemoryCase{"ReadBytes", [] { return ReadBytes("Bookmarks") == nullptr; }, 1},
        OutOfMemoryCase{"ReadBytesSized", [] { return ReadBytesSized("Bookmarks", Fallback, nullptr) == Fallback; }, 1},
        OutOfMemoryCase{"ReadBytesGlobalSilently",
                        [] {
                          auto* fallback = reinterpret_cast<platform::GlobalHandle>(Fallback);
                          return ReadBytesGlobal("Bookmarks", fallback) == fallback;
                        },
                        0},
        OutOfMemoryCase{"LoadSettingsKeepsDefaults",
                        [] {
                          ResetSettingsRecord();
                          LoadSettings();
                          return Face().empty() && Settings.fontChoice.size == 0 && Settings.flags == DefaultFlags;
                        },
                        2 /* "FontName" and "FontSize" */}),
    [](const auto& info) { return std::string(info.param.name); });

// --- LoadSettings --------------------------------------------------------------

struct LoadCase {
  const char* name;
  std::string file;  // the whole store file
  // Tells a missing file from an empty one, since both have "" as their text.
  bool noFile = false;
  // From here on the defaults are what a load gives when nothing is stored, so a row names only
  // what its file changes. The rows use designated initializers, which must follow the order of
  // these fields.
  std::u16string face = u"";
  std::string pattern = "";
  std::int32_t size = 0;
  std::int32_t letterBase = 1488;
  std::uint16_t lastPosition = 0;
  std::uint32_t flags = DefaultFlags;
  std::uint16_t lesson = 0;
};

// Compares the Settings record as it stands, so the caller must have loaded it just before. It
// looks at neither the name nor the file text of the case, and the save tests can use it with both
// left empty.
void ExpectLoaded(const LoadCase& c) {
  EXPECT_EQ(Face(), c.face);
  EXPECT_EQ(Pattern(), c.pattern);
  EXPECT_EQ(Settings.fontChoice.size, c.size);
  EXPECT_EQ(Settings.fontChoice.letterBase, c.letterBase);
  EXPECT_EQ(Settings.lastPosition, c.lastPosition);
  EXPECT_EQ(Settings.flags, c.flags);
  EXPECT_EQ(Settings.currentLesson, c.lesson);
}

std::vector<std::string> FolderListing() {
  std::vector<std::string> names;
  // With an error code the iterator of a missing folder is simply at its end instead of throwing,
  // so a first start gives an empty list.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchConfigHome::StoreFolder(), ignored)) {
    names.push_back(entry.path().filename());
  }
  return names;
}

class LoadSettingsTest : public ::testing::TestWithParam<LoadCase> {};

// Every readable value is read, defaults stand for the rest, and reading
// leaves the file (and its folder) exactly as it was.
TEST_P(LoadSettingsTest, ReadsWhatCanBeReadAndChangesNothing) {
  ScratchConfigHome scratch;
  const LoadCase& c = GetParam();
  if (!c.noFile) ScratchConfigHome::PutStoreFile(c.file);
  // Taken before the load, so a folder or a temporary file made by mere reading shows as a
  // difference.
  const auto listing = FolderListing();
  // Zeroed, so in the row without a file, where stat fails, the two structs compare equal.
  struct stat before {};
  stat(ScratchConfigHome::StoreFile().c_str(), &before);

  ResetSettingsRecord();
  LoadSettings();
  ExpectLoaded(c);

  struct stat after {};
  stat(ScratchConfigHome::StoreFile().c_str(), &after);
  EXPECT_EQ(ScratchConfigHome::StoreFileText(), c.file);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  // Writing a new file and renaming it over the old one could leave the same bytes, but the inode
  // would be another.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(FolderListing(), listing);
}

// Many values, lines that cannot be read, and one line of a megabyte.
std::string HugeFile() {
  // The megabyte of text has no closing quote, so this line is damaged as well as long, and the
  // reader must find its way to the next line.
  std::string text = SettingsFile("\"Long\"=\"" + std::string(1 << 20, 'x') + "\n");
  for (int i = 0; i < 5000; ++i) {
    text += "\"Other" + std::to_string(i) + "\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f\n";
    if (i % 7 == 0) text += "\x01\xFEnot a line at all \"=\n";
  }
  // The two values that count stand at the very end, so they are found only if the reader gets
  // through everything before them.
  return text + "\"Lesson\"=dword:00000004\n\"FontName\"=\"Narkisim\"\n";
}

// Made by a fixed rule from a fixed start, so each call gives the same 3000 bytes and a failure
// can be repeated. The unsigned product wraps, and the cast keeps bits 23 to 30 of it.
std::string Garbage() {
  std::string bytes;
  std::uint32_t x = 12345;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1103515245 + 12345;
    bytes += static_cast<char>(x >> 23);
  }
  return bytes;
}

// Stored 0x12345 keeps its low 16 bits, 0x2345, as the last position, but a lesson is judged by
// its whole number, and a bad one also drops the position. Size 0x186a0 is 100000 and is cut to
// the largest; letter base 0x5d1 is 1489, one beside a valid base, and reads as 1488. Face names
// stop at 31 units, patterns at 33 bytes. In WrongTypes the number 0x00410042 has the bytes 42 00
// 41 00, the text "BA", and the text "ab" read as bytes ends at its second byte, giving "a".
// Values below a broken key line are skipped.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadSettingsTest,
    ::testing::Values(
        LoadCase{.name = "FirstStartNoFile", .file = "", .noFile = true},
        LoadCase{.name = "EveryValue",
                 .file = SettingsFile("\"FontName\"=\"David\"\n\"SearchString\"=hex:61,7b,00\n\"FontSize\"=dword:0000000c\n"
                                      "\"FontAsciiBase\"=dword:000000e0\n\"LastPosition\"=dword:00000011\n"
                                      "\"Flags\"=dword:40000000\n\"Lesson\"=dword:00000003\n"),
                 .face = u"David", .pattern = "a{", .size = 12, .letterBase = 224, .lastPosition = 17,
                 .flags = 0x40000000, .lesson = 3},
        // Values the window cannot show read as what it can; the rest as stored
        // (a line beyond the end shows the end). A lesson beyond the book reads
        // as lesson 1 from its top.
        LoadCase{.name = "DamagedValuesReadAsUsable",
                 .file = SettingsFile("\"FontAsciiBase\"=dword:00000005\n\"LastPosition\"=dword:00012345\n"
                                      "\"Lesson\"=dword:00000004\n\"FontSize\"=dword:000186a0\n"),
                 .size = MaxFontSize, .letterBase = 1488, .lastPosition = 0x2345, .lesson = 4},
        LoadCase{.name = "LessonBeyondTheBookReadsAsOneFromTheTop",
                 .file = SettingsFile("\"LastPosition\"=dword:00000028\n\"Lesson\"=dword:00000006\n"), .lesson = 1},
        LoadCase{.name = "LessonBeyondSixteenBitsReadsAsOne",
                 .file = SettingsFile("\"LastPosition\"=dword:00000028\n\"Lesson\"=dword:00010009\n"), .lesson = 1},
        LoadCase{.name = "LessonAsTextBeyondTheBookReadsAsOne",
                 .file = SettingsFile("\"LastPosition\"=dword:00000028\n\"Lesson\"=\"-1\"\n"), .lesson = 1},
        LoadCase{.name = "LessonZeroLeftToTheStart",
                 .file = SettingsFile("\"LastPosition\"=dword:00000028\n\"Lesson\"=dword:00000000\n"),
                 .lastPosition = 40},
        LoadCase{.name = "NegativeSizeReadsAsTheSmallest", .file = SettingsFile("\"FontSize\"=dword:fffffff6\n"),
                 .size = MinFontSize},
        LoadCase{.name = "TinySizeReadsAsTheSmallest", .file = SettingsFile("\"FontSize\"=dword:00000002\n"),
                 .size = MinFontSize},
        LoadCase{.name = "SizesInRangeAsStored",
                 .file = SettingsFile("\"FontSize\"=dword:00000048\n\"FontAsciiBase\"=dword:00000061\n"),
                 .size = 72, .letterBase = 97},
        LoadCase{.name = "LetterBaseZeroReadsAsDefault", .file = SettingsFile("\"FontAsciiBase\"=dword:00000000\n")},
        LoadCase{.name = "LetterBaseBesideTheThreeReadsAsDefault",
                 .file = SettingsFile("\"FontAsciiBase\"=dword:000005d1\n\"FontSize\"=dword:00000007\n"),
                 .size = 7},
        LoadCase{.name = "LongFaceName",
                 .file = SettingsFile("\"FontName\"=\"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi\"\n"),
                 .face = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
        LoadCase{.name = "EmptyFaceName", .file = SettingsFile("\"FontName\"=\"\"\n")},
        LoadCase{.name = "LongSearchString",
                 .file = SettingsFile("\"SearchString\"=hex:61,62,63,64,65,66,67,68,69,6a,61,62,63,64,65,66,67,68,69,6a,"
                                      "61,62,63,64,65,66,67,68,69,6a,61,62,63,64,65,66,67,68,69,6a\n"),
                 .pattern = "abcdefghijabcdefghijabcdefghijabc"},
        LoadCase{.name = "SearchStringStopsBeforeZero", .file = SettingsFile("\"SearchString\"=hex:61,62,00,63\n"),
                 .pattern = "ab"},
        LoadCase{.name = "EmptySearchString", .file = SettingsFile("\"SearchString\"=hex:00,61\n")},
        LoadCase{.name = "NoBytesSearchString", .file = SettingsFile("\"SearchString\"=hex:\n")},
        LoadCase{.name = "EmptyFile", .file = ""},
        LoadCase{.name = "TruncatedMidLine",
                 .file = SettingsFile("\"Lesson\"=dword:00000003\n\"FontName\"=\"Dav"), .lesson = 3},
        LoadCase{.name = "TruncatedInHexContinuation",
                 .file = SettingsFile("\"Lesson\"=dword:00000003\n\"SearchString\"=hex:61,62,\\\n"), .lesson = 3},
        LoadCase{.name = "BinaryGarbageAroundValues",
                 .file = Garbage() + "\n" + SettingsLine + "\"Lesson\"=dword:00000002\n" + Garbage() + "\n" +
                         "\"FontSize\"=dword:00000009\n" + Garbage(),
                 .size = 9, .lesson = 2},
        LoadCase{.name = "WrongTypes",
                 .file = SettingsFile("\"FontName\"=dword:00410042\n\"SearchString\"=\"ab\"\n\"Flags\"=\"7\"\n"
                                      "\"Lesson\"=hex:32,00\n"),
                 .face = u"BA", .pattern = "a", .flags = 7, .lesson = 2},
        LoadCase{.name = "DwordTooLong",
                 .file = SettingsFile("\"Flags\"=dword:123456789\n\"Lesson\"=dword:00000004\n"), .lesson = 4},
        LoadCase{.name = "DwordNotHex", .file = SettingsFile("\"Flags\"=dword:0000000g\n\"Lesson\"=dword:4\n"),
                 .lesson = 4},
        LoadCase{.name = "HexOddDigits",
                 .file = SettingsFile("\"SearchString\"=hex:61,6\n\"FontSize\"=hex(4):0c,000,00,00\n"
                                      "\"Lesson\"=dword:00000004\n"),
                 .lesson = 4},
        LoadCase{.name = "KeyLineWithoutClosingBracket",
                 .file = Header + "[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)\n\"Lesson\"=dword:00000004\n" +
                         SettingsLine + "\"FontSize\"=dword:00000008\n",
                 .size = 8},
        LoadCase{.name = "ValuesBeforeAnyKey", .file = "\"Lesson\"=dword:00000004\n" + SettingsLine + "\"FontSize\"=dword:8\n",
                 .size = 8},
        LoadCase{.name = "HugeFile", .file = HugeFile(), .face = u"Narkisim", .lesson = 4}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Exit save -------------------------------------------------------------------

// The stored values before the save, and the values of the run; each row
// clears one of the run's values (or changes Flags) and names what the next
// start must then see.
const std::string StoredBefore = SettingsFile(
    "\"FontName\"=\"Old\"\n\"SearchString\"=hex:6f,6c,64,00\n\"FontSize\"=dword:00000009\n"
    "\"FontAsciiBase\"=dword:000000e0\n\"LastPosition\"=dword:00000005\n\"Flags\"=dword:00000001\n"
    "\"Lesson\"=dword:00000002\n\"Bookmarks\"=hex:02,00,00,00\n\"PrintTop\"=dword:000003e8\n");

// Lives as long as the program, because a row's change puts its address into Settings, where it
// stays until the next reset.
ReadingView MainView = [] {
  ReadingView view{};
  view.topLine = 0xFFFF;  // zero-extended when stored
  return view;
}();

// Resets first, so nothing of an earlier test remains, and leaves the main view unset. Each value
// differs from its stored one, so a check can tell which of the two the next start saw.
void RunValues() {
  ResetSettingsRecord();
  // Eight bytes are the three letters and the terminator at two bytes each; the pattern below
  // likewise takes its zero along as the third byte.
  std::memcpy(Settings.fontChoice.face, u"New", 8);
  std::memcpy(Settings.searchPattern, "nw", 3);
  Settings.fontChoice.size = 14;
  Settings.fontChoice.letterBase = 1488;
  Settings.flags = 0x40000000;  // bit 30 set, bit 18 clear
  Settings.currentLesson = 4;
}

struct SaveCase {
  const char* name;
  // Applied after RunValues, so it has the last word before the save. A plain function pointer is
  // enough, as the changes reach the run through the global record.
  void (*change)();
  LoadCase next;
};

class SaveSettingsTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveSettingsTest, WritesEachValueUnderItsCondition) {
  ScratchConfigHome scratch;
  ScratchConfigHome::PutStoreFile(StoredBefore);
  
  RunValues();
  GetParam().change();
  SaveSettings();

  // Without this reset the run's own values would still be in the record, and a value the save
  // left out would look as if it had been stored.
  ResetSettingsRecord();
  LoadSettings();
  ExpectLoaded(GetParam().next);
  // 0x3e8 from the old file. Neither this value nor the bookmarks below are set by the run, and
  // both must outlast the save.
  EXPECT_EQ(ReadNumber(SettingsKey, "PrintTop", 0), 1000);  // nothing deleted
  std::uint32_t length = 0;
  std::uint8_t* bookmarks = ReadBytesSized("Bookmarks", nullptr, &length);
  EXPECT_EQ(length, 4u);
  platform::FreeBytes(bookmarks);
}

// The position is 5, the stored one: without a main view there is no top line to write. All other
// values are those of the run.
const LoadCase NewValues{.name = "", .file = "", .face = u"New", .pattern = "nw", .size = 14, .letterBase = 1488,
                             .lastPosition = 5, .flags = 0x40000000, .lesson = 4};

// Edits a copy, so a row states only its difference from NewValues and the rows do not affect each
// other.
LoadCase With(std::function<void(LoadCase&)> edit) {
  LoadCase c = NewValues;
  edit(c);
  return c;
}

// An empty or zero value means the run has nothing to say, so the old one stays: size 0 leaves the
// stored 9. Flags are the exception, since 0 is a valid word and must replace the stored 1.
// 0xFFFBFFFF has every bit but 18 set and must come back whole, including bits that the program
// does not read.
INSTANTIATE_TEST_SUITE_P(
    Conditions, SaveSettingsTest,
    ::testing::Values(
        SaveCase{"EverythingSet", [] {}, NewValues},
        SaveCase{"ClearedPatternKeepsStored", [] { Settings.searchPattern[0] = 0; },
                 With([](LoadCase& c) { c.pattern = "old"; })},
        SaveCase{"EmptyFaceKeepsStored", [] { Settings.fontChoice.face[0] = 0; },
                 With([](LoadCase& c) { c.face = u"Old"; })},
        SaveCase{"SizeZeroKeepsStored", [] { Settings.fontChoice.size = 0; }, With([](LoadCase& c) { c.size = 9; })},
        SaveCase{"BaseZeroKeepsStored", [] { Settings.fontChoice.letterBase = 0; },
                 With([](LoadCase& c) { c.letterBase = 224; })},
        SaveCase{"LessonZeroKeepsStored", [] { Settings.currentLesson = 0; }, With([](LoadCase& c) { c.lesson = 2; })},
        SaveCase{"MainViewTopLineWritten", [] { Settings.mainView = &MainView; },
                 With([](LoadCase& c) { c.lastPosition = 0xFFFF; })},
        SaveCase{"FlagsZeroWritten", [] { Settings.flags = 0; }, With([](LoadCase& c) { c.flags = 0; })},
        SaveCase{"UnreadBitsKept", [] { Settings.flags = 0xFFFBFFFF; }, With([](LoadCase& c) { c.flags = 0xFFFBFFFF; })}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
