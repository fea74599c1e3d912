// The store's file format: every value comes back with its type and bytes,
// in a form a person can read where one exists, and hand-written files in
// the registry's own variations are understood.
#include "platform/store/user_store_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

using platform::StoreDocument;
using platform::StoreValue;

// Drives the store's text format in both directions, in memory: values are set in a StoreDocument,
// formatted and parsed back, and hand-written texts are parsed and then searched by key path and
// value name. Byte helpers build the stored form of text (UTF-16, low byte first, normally ending
// in a zero unit) and of long binary data. Tables of cases feed the round trips, the refused names
// and the file variants, while single tests cover case, continuation lines and the size limit. The
// document's unreadableLines count tells input that was understood from input that was dropped.
std::vector<std::uint8_t> Utf16(std::u16string_view s, bool terminator = true) {
  std::vector<std::uint8_t> out;
  for (char16_t u : s) {
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  if (terminator) out.insert(out.end(), {0, 0});
  return out;
}

// The cast wraps after 255, so byte 256 is 0 again; 700 bytes therefore hold each byte value at
// least twice, and a lost or swapped stretch shows up in the comparison.
std::vector<std::uint8_t> Counting(std::size_t n) {
  std::vector<std::uint8_t> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i);
  return out;
}

struct RoundTripCase {
  const char* name;
  std::string valueName;
  StoreValue value;
  std::string writtenAs;  // the value's line in the file, up to its first break
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Checks the written form as well as the way back, since a writer and a parser that shared a
// mistake would still agree with each other.
TEST_P(RoundTrip, ComesBackWithTypeAndBytes) {
  const RoundTripCase& c = GetParam();
  StoreDocument document;
  ASSERT_TRUE(platform::SetStoreValue(document, "Software\\Dravenholt\\Quenmoor (Hebrew)", c.valueName, c.value));
  const std::string text = platform::FormatStoreText(document);

  // The line breaks on both sides make this match a whole line, so a value written with extra text
  // before or after it fails.
  EXPECT_THAT(text, ::testing::HasSubstr("\n" + c.writtenAs + "\n"));
  std::istringstream lines(text);
  // Holds for continuation lines too. In LongBytesWrapped the name and "hex:" take 14 characters,
  // 21 bytes with their commas 63 and the backslash 1, 78 in all; one more byte would make 81.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;

  const StoreDocument back = platform::ParseStoreText(text);
  EXPECT_EQ(back.unreadableLines, 0u);
  const StoreValue* read = platform::FindStoreValue(back, "Software\\Dravenholt\\Quenmoor (Hebrew)", c.valueName);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, c.value);
  // Formatting what was parsed must give the same text, so loading and saving a file does not
  // alter it.
  EXPECT_EQ(platform::FormatStoreText(back), text);
}

// Text is written in quotes only if that form can give back the exact bytes. A control character,
// a lone surrogate, an inner zero, a missing terminator or an odd byte count turns it into hex(1),
// where the number is the value's type in hex digits. Likewise dword needs exactly four bytes,
// read low byte first: 40 00 14 D1 becomes d1140040, while the two bytes 01 02 become hex(4).
// Binary data has no number after hex, and the value with an empty name is written as @.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTrip,
    ::testing::Values(
        RoundTripCase{"PlainText", "FontName", {platform::REG_SZ, Utf16(u"David")}, R"("FontName"="David")"},
        RoundTripCase{"QuotesAndBackslashes", "FontName", {platform::REG_SZ, Utf16(u"a\"b\\c\\")},
                      R"("FontName"="a\"b\\c\\")"},
        RoundTripCase{"HebrewAndAstral", "FontName", {platform::REG_SZ, Utf16(u"\u05D3\u05D5\u05D3 \U0001F600")},
                      "\"FontName\"=\"\u05D3\u05D5\u05D3 \U0001F600\""},
        RoundTripCase{"EmptyText", "FontName", {platform::REG_SZ, Utf16(u"")}, R"("FontName"="")"},
        RoundTripCase{"LineBreaksAsHex", "FontName", {platform::REG_SZ, Utf16(u"a\r\nb")},
                      R"("FontName"=hex(1):61,00,0d,00,0a,00,62,00,00,00)"},
        RoundTripCase{"TabAsHex", "FontName", {platform::REG_SZ, Utf16(u"\t")}, R"("FontName"=hex(1):09,00,00,00)"},
        RoundTripCase{"LoneSurrogateAsHex", "FontName", {platform::REG_SZ, Utf16(u"\xD800x")},
                      R"("FontName"=hex(1):00,d8,78,00,00,00)"},
        RoundTripCase{"InnerZeroAsHex", "FontName", {platform::REG_SZ, Utf16(std::u16string(u"a\0b", 3))},
                      R"("FontName"=hex(1):61,00,00,00,62,00,00,00)"},
        RoundTripCase{"NoTerminatorAsHex", "FontName", {platform::REG_SZ, Utf16(u"a", false)},
                      R"("FontName"=hex(1):61,00)"},
        RoundTripCase{"OddSizeAsHex", "FontName", {platform::REG_SZ, {0x61, 0, 0}}, R"("FontName"=hex(1):61,00,00)"},
        RoundTripCase{"NoBytesText", "FontName", {platform::REG_SZ, {}}, R"("FontName"=hex(1):)"},
        RoundTripCase{"Number", "FontSize", {platform::REG_DWORD, {12, 0, 0, 0}}, R"("FontSize"=dword:0000000c)"},
        RoundTripCase{"NumberAllBits", "Flags", {platform::REG_DWORD, {0x40, 0, 0x14, 0xD1}},
                      R"("Flags"=dword:d1140040)"},
        RoundTripCase{"ShortNumberAsHex", "Flags", {platform::REG_DWORD, {1, 2}}, R"("Flags"=hex(4):01,02)"},
        RoundTripCase{"NoBytes", "Bookmarks", {platform::REG_BINARY, {}}, R"("Bookmarks"=hex:)"},
        RoundTripCase{"Bytes", "SearchString", {platform::REG_BINARY, {0x61, 0x7B, 0}},
                      R"("SearchString"=hex:61,7b,00)"},
        RoundTripCase{"LongBytesWrapped", "DevMode", {platform::REG_BINARY, Counting(700)},
                      R"("DevMode"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,\)"},
        RoundTripCase{"OtherType", "List", {7, Utf16(u"a")}, R"("List"=hex(7):61,00,00,00)"},
        RoundTripCase{"LargeTypeNumber", "Odd", {0x12345678, {1}}, R"("Odd"=hex(12345678):01)"},
        RoundTripCase{"AwkwardName", "we\"ird\\name", {platform::REG_DWORD, {1, 0, 0, 0}},
                      R"("we\"ird\\name"=dword:00000001)"},
        RoundTripCase{"UnnamedValue", "", {platform::REG_DWORD, {1, 0, 0, 0}}, "@=dword:00000001"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreNames, KeysAndValuesMatchRegardlessOfCase) {
  const StoreDocument d = platform::ParseStoreText(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\DRAVENHOLT]\n\"SURROUNDINGGUTTER\"=dword:00000007\n\n"
      "[hkey_current_user\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n\"Flags\"=dword:00000001\n");
  EXPECT_NE(platform::FindStoreValue(d, "software\\Dravenholt", "SurroundingGutter"), nullptr);
  EXPECT_NE(platform::FindStoreValue(d, "Software\\Dravenholt\\QUENMOOR (HEBREW)", "flags"), nullptr);
  EXPECT_TRUE(platform::StoreKeyExists(d, "software\\dravenholt"));
  // No section names this key; it exists because longer paths run through it.
  EXPECT_TRUE(platform::StoreKeyExists(d, "SOFTWARE"));  // a parent of stored keys
  // Paths are compared by whole components, so the beginning of a key's name is not a match.
  EXPECT_FALSE(platform::StoreKeyExists(d, "Software\\Draven"));
  // Flags is stored one level further down, and a lookup does not search the keys below.
  EXPECT_EQ(platform::FindStoreValue(d, "software\\Dravenholt", "Flags"), nullptr);
}

TEST(StoreNames, WritingKeepsTheStoredSpelling) {
  StoreDocument d = platform::ParseStoreText("[HKEY_CURRENT_USER\\Software\\Dravenholt]\n\"Gutter\"=dword:00000001\n");
  ASSERT_TRUE(platform::SetStoreValue(d, "SOFTWARE\\dravenholt", "GUTTER", {platform::REG_DWORD, {2, 0, 0, 0}}));
  // The new number lands under the old spelling instead of in a second entry, and the header
  // appears although the parsed text had none.
  EXPECT_EQ(platform::FormatStoreText(d),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt]\n"
            "\"Gutter\"=dword:00000002\n\n");
}

struct UnwritableName {
  const char* name;
  std::string path;
  std::string valueName;
};

class UnwritableNames : public ::testing::TestWithParam<UnwritableName> {};

// The key list must stay empty even where the path is good and only the value name is bad, so both
// are checked before a key is added.
TEST_P(UnwritableNames, AreRefusedAndChangeNothing) {
  StoreDocument d;
  EXPECT_FALSE(platform::SetStoreValue(d, GetParam().path, GetParam().valueName, {platform::REG_DWORD, {0, 0, 0, 0}}));
  EXPECT_TRUE(d.keys.empty());
}

// The doubled backslash leaves an empty component between Software and X. The byte C3 opens a
// two-byte UTF-8 sequence that never gets its second byte.
INSTANTIATE_TEST_SUITE_P(Names, UnwritableNames,
                         ::testing::Values(UnwritableName{"EmptyPath", "", "A"},
                                           UnwritableName{"EmptyComponent", "Software\\\\X", "A"},
                                           UnwritableName{"TrailingBackslash", "Software\\", "A"},
                                           UnwritableName{"LineBreakInName", "Software", "A\nB"},
                                           UnwritableName{"MalformedUtf8", "Software", "\xC3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text as a regedit export writes it: UTF-16LE after a byte order mark.
std::string Utf16File(std::string_view ascii) {
  // These two bytes are U+FEFF with the low byte first, which tells the parser the byte order of
  // what follows.
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    // A zero high byte is right only for ASCII, so the texts passed in must hold nothing else.
    out += '\0';
  }
  return out;
}

// Variations a hand-edited or imported file may carry; each file below holds
// "Software\Dravenholt" "A" = 5 when read correctly.
struct VariantCase {
  const char* name;
  std::string text;
};

class Variants : public ::testing::TestWithParam<VariantCase> {};

TEST_P(Variants, AreUnderstood) {
  const StoreDocument d = platform::ParseStoreText(GetParam().text);
  const StoreValue* v = platform::FindStoreValue(d, "Software\\Dravenholt", "A");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(*v, (StoreValue{platform::REG_DWORD, {5, 0, 0, 0}}));
  // Headers, comments, removals and sections of another root must be recognised, not merely
  // survived: any of them counted as unreadable fails here.
  EXPECT_EQ(d.unreadableLines, 0u);
}

// Where a value is given twice, the later line wins, even under another spelling: "A" = 1 followed
// by "a" = 5 reads as 5. A minus before the key name removes that key with those below it, and a
// minus as the data removes one value; both may be set again further on. Digits may be fewer than
// eight, as in dword:5, and spaces around the name, the equals sign and the data are ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, Variants,
    ::testing::Values(
        VariantCase{"CrLf", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dravenholt]\r\n"
                            "\"A\"=dword:00000005\r\n"},
        VariantCase{"Utf8Mark", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Dravenholt]\n"
                                "\"A\"=dword:5\n"},
        VariantCase{"Utf16Mark", Utf16File("Windows Registry Editor Version 5.00\r\n\r\n"
                                           "[HKEY_CURRENT_USER\\Software\\Dravenholt]\r\n\"A\"=dword:00000005\r\n")},
        VariantCase{"OldHeaderAndComments", "REGEDIT4\n; kept by hand\n[HKEY_CURRENT_USER\\Software\\Dravenholt]\n"
                                            "  \"A\" = DWORD:00000005  \n"},
        VariantCase{"RepeatedKeyAndValue", "[HKEY_CURRENT_USER\\Software\\Dravenholt]\n\"A\"=dword:00000001\n"
                                           "[HKEY_CURRENT_USER\\software\\dravenholt]\n\"a\"=dword:00000005\n"},
        VariantCase{"RemovedAndSetAgain", "[HKEY_CURRENT_USER\\Software\\Dravenholt]\n\"A\"=dword:00000001\n"
                                          "[-HKEY_CURRENT_USER\\Software]\n[HKEY_CURRENT_USER\\Software\\Dravenholt]\n"
                                          "\"B\"=dword:00000001\n\"B\"=-\n\"A\"=dword:00000005\n"},
        VariantCase{"OtherRootIgnored", "[HKEY_LOCAL_MACHINE\\Software\\Dravenholt]\n\"A\"=dword:00000001\n"
                                        "[HKEY_CURRENT_USER\\Software\\Dravenholt]\n\"A\"=dword:00000005\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Long" joins three lines into the bytes 1, 2, 3, 4, with the indentation dropped. "Cut" ends in
// a backslash but a key line follows, so the parser must give up the value and still open that
// key; otherwise "B" would be lost or land under the wrong key.
TEST(HexContinuation, SpansLinesButNeverSwallowsTheNextKey) {
  const StoreDocument d = platform::ParseStoreText(
      "[HKEY_CURRENT_USER\\Software\\Dravenholt]\n\"Long\"=hex:01,02,\\\n  03,\\\n   04\n"
      "\"Cut\"=hex:01,\\\n[HKEY_CURRENT_USER\\Software\\Other]\n\"B\"=dword:00000002\n");
  const StoreValue* longValue = platform::FindStoreValue(d, "Software\\Dravenholt", "Long");
  ASSERT_NE(longValue, nullptr);
  EXPECT_EQ(longValue->data, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(platform::FindStoreValue(d, "Software\\Dravenholt", "Cut"), nullptr);
  EXPECT_NE(platform::FindStoreValue(d, "Software\\Other", "B"), nullptr);
  // The broken value counts once, and the key line after it does not count.
  EXPECT_EQ(d.unreadableLines, 1u);
}

// A value larger than any the reader writes is damage: it is passed over,
// its continuation lines with it, and the values around it still read. One
// of exactly the largest size is kept.
TEST(LargestValue, BeyondItAValueIsIgnoredAndTheOthersRead) {
  constexpr std::size_t Largest = platform::LargestStoreValue;
  const auto hex = [](std::size_t n, bool wrapped) {
    std::string s = "hex:";
    for (std::size_t i = 0; i < n; ++i) {
      s += i + 1 < n ? "ab," : "ab";
      // Breaks after every 25th byte except the last one, so the text never ends in a backslash
      // that would draw in the "After" line.
      if (wrapped && i % 25 == 24 && i + 1 < n) s += "\\\n  ";
    }
    return s;
  };
  // Text is measured by its stored bytes: Largest / 2 - 1 characters take two bytes each and the
  // terminator two more, exactly Largest for an even limit. One more character goes two bytes
  // beyond it.
  const struct {
    const char* name;
    std::string data;
    std::size_t bytes;  // 0: ignored
  } cases[] = {
      {"WrappedHexOfTheLargestSize", hex(Largest, true), Largest},
      {"WrappedHexOneByteBeyond", hex(Largest + 1, true), 0},
      {"WrappedHexOfAMegabyte", hex(1 << 20, true), 0},
      {"OneLineHexBeyond", hex(Largest + 1, false), 0},
      {"TextOfTheLargestSize", "\"" + std::string(Largest / 2 - 1, 'x') + "\"", Largest},
      {"TextBeyond", "\"" + std::string(Largest / 2, 'x') + "\"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StoreDocument d = platform::ParseStoreText("[HKEY_CURRENT_USER\\Software\\Dravenholt]\n\"Before\"=dword:00000001\n"
                                                     "\"Big\"=" + c.data + "\n\"After\"=dword:00000002\n");
    // "Before" and "After" stand on either side of the big value; finding the second shows that
    // the parser picked up again at the right line.
    EXPECT_NE(platform::FindStoreValue(d, "Software\\Dravenholt", "Before"), nullptr);
    EXPECT_NE(platform::FindStoreValue(d, "Software\\Dravenholt", "After"), nullptr);
    const StoreValue* big = platform::FindStoreValue(d, "Software\\Dravenholt", "Big");
    // A value that was not found counts as 0 bytes, which is how the table marks an ignored one.
    EXPECT_EQ(big ? big->data.size() : 0u, c.bytes);
    // An ignored value counts as one unreadable line however many continuation lines it had, even
    // the megabyte spread over thousands of them.
    EXPECT_EQ(d.unreadableLines, c.bytes == 0 ? 1u : 0u);
  }
}

// The writing side keeps the same limit as the parser, so a value that was accepted can be read
// back later.
TEST(LargestValue, BeyondItNothingIsWritten) {
  StoreDocument d;
  EXPECT_TRUE(platform::SetStoreValue(d, "Software", "Big", {platform::REG_BINARY, Counting(platform::LargestStoreValue)}));
  EXPECT_FALSE(
      platform::SetStoreValue(d, "Software", "Bigger", {platform::REG_BINARY, Counting(platform::LargestStoreValue + 1)}));
  EXPECT_EQ(platform::FindStoreValue(d, "Software", "Bigger"), nullptr);
  // The largest value has to survive formatting and parsing, which shows that wrapping it over
  // many lines does not push it past the parser's limit.
  EXPECT_EQ(platform::FindStoreValue(platform::ParseStoreText(platform::FormatStoreText(d)), "Software", "Big")->data,
            Counting(platform::LargestStoreValue));
}

}  // namespace
