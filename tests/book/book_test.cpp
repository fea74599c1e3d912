// The book as the reader gets it: every blob loads, has the stored shape,
// converts in every letter base, and dumps back to its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <span>
#include <string>
#include <vector>

#include "book/book_resources.h"
#include "content/article_run.h"
#include "content/content_blob.h"
#include "content/index_record.h"
#include "content/letter_code.h"
#include "platform/base/heap.h"
#include "platform/base/resource_table.h"
#include "platform/base/utf_convert.h"
#include "tests/tools/bookc/book_text.h"
#include "tests/support/letter_bases.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_hook.h"
#include "tools/bookc/book_dump.h"
#include "tools/bookc/book_source.h"
#include "tools/bookc/content_blob_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class BookTest : public ::testing::Test {
 protected:
  void TearDown() override { ReleaseConversionBuffer(&SharedConversionBuffer); }

  static std::span<const std::uint8_t> Blob(std::uint16_t id) {
    const platform::ResourceBlock* b = platform::FindResource(id);
    return b ? std::span<const std::uint8_t>(b->data, b->size) : std::span<const std::uint8_t>();
  }

  // The expanded content and its size from the blob's header.
  static Bytes Load(int n) {
    std::int32_t status = 0;
    std::uint8_t* data = LoadContent(n, &status);
    EXPECT_NE(data, nullptr) << "content " << n << " status " << status;
    if (!data) return {};
    const auto blob = Blob(ContentResourceId(n));
    const std::size_t size = (blob[8] << 8) | blob[9];
    EXPECT_EQ(data[size], 0);
    Bytes bytes(data, data + size);
    platform::FreeBytes(data);
    return bytes;
  }

 private:
  ScopedHook<std::span<const platform::ResourceBlock>> resources_{platform::SetResourceTable, BookResources()};
};

// A body paragraph, stored in display order; a line of Latin capitals,
// stored in reading order (the view draws every line as stored, so a Latin
// word of a reversed run would read backwards).
constexpr std::uint8_t BodyStyle = 0xB1;
constexpr std::uint8_t LatinStyle = 0xA1;

constexpr bool IsLetter(std::uint8_t b) { return b >= 97 && b <= 123; }
constexpr bool IsLatinOrDigit(std::uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'); }

std::uint16_t BigEndian(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

TEST_F(BookTest, EveryBlobHasItsHeaderAndIsConsumedToItsLastByte) {
  for (int n : {1, 2, 3, 4, 5, ContentIndexNumber}) {
    SCOPED_TRACE(n);
    const auto blob = Blob(ContentResourceId(n));
    ASSERT_GE(blob.size(), ContentHeaderSize + ContentTrailerSize);
    const std::size_t compressed = BigEndian(blob, 6);
    EXPECT_EQ(BigEndian(blob, 0), 4 + compressed + 4);
    EXPECT_EQ(blob.size(), 6 + BigEndian(blob, 0));
    const bool contents = n == ContentIndexNumber;
    EXPECT_EQ(BigEndian(blob, 2), contents ? 1 : n);
    EXPECT_EQ(BigEndian(blob, 4), contents ? 255 : n);
    EXPECT_EQ(Bytes(blob.end() - 4, blob.end()), Bytes(4, 0));
    // Without its last stream byte the stream falls short.
    MessageRecorder messages;
    EXPECT_EQ(UnCompress(blob.data() + ContentHeaderSize, compressed - 1, BigEndian(blob, 8), nullptr), nullptr);
    EXPECT_EQ(messages.requests.size(), 1u);
  }
}

TEST_F(BookTest, LessonsHaveTheStoredShape) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("lesson " + std::to_string(n));
    const Bytes lesson = Load(n);
    ASSERT_GE(lesson.size(), 3u);
    EXPECT_GE(lesson.size(), 4000u);
    EXPECT_LE(lesson.size(), 8000u);
    EXPECT_EQ(LessonLength(lesson.data()) + 3, lesson.size()) << "three zero bytes after the last run";
    EXPECT_EQ(Bytes(lesson.end() - 3, lesson.end()), Bytes(3, 0));

    std::vector<ArticleRun> runs;
    for (ArticleRun r = ReadArticleRun(lesson.data()); !IsEndOfLesson(r); r = ReadArticleRun(r.next)) runs.push_back(r);
    ASSERT_GE(runs.size(), 3u);
    const std::vector<std::uint8_t> opening = n == 1 ? std::vector<std::uint8_t>{0xDC, 0xDC, 0xD2}
                                                     : std::vector<std::uint8_t>{0xDC};
    int paragraphs = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const ArticleRun& r = runs[i];
      SCOPED_TRACE("run " + std::to_string(i));
      EXPECT_FALSE(IsRuleStyle(r.style));
      EXPECT_TRUE(r.style & RunGap);
      EXPECT_GT(r.length, 0u);
      if (i < opening.size()) {
        EXPECT_EQ(r.style, opening[i]);
      }
      const bool closing = i + 1 == runs.size();
      EXPECT_EQ(r.style == 0xB2, closing);
      EXPECT_EQ(r.measure, closing ? 12 : 0);
      // Between the headings and the closing run: the body, paragraph by
      // paragraph, and now and then a transliteration in reading order.
      if (i >= opening.size() && !closing) {
        EXPECT_TRUE(r.style == BodyStyle || r.style == LatinStyle) << int(r.style);
        paragraphs += r.style == BodyStyle;
      }
    }
    EXPECT_GE(paragraphs, 2) << "the body is in paragraphs";
    EXPECT_TRUE(LessonHeading(lesson.data()).has_value());
  }
}

// A reversed run shows each of its lines in stored order, so two Latin
// capitals or digits side by side in it read backwards; a run in reading
// order is drawn the same way, so a Hebrew letter there would stand in the
// wrong place. Each run holds only what reads right in its direction.
TEST_F(BookTest, EveryRunReadsRightInItsDirection) {
  for (int n = 1; n <= 5; ++n) {
    const Bytes lesson = Load(n);
    for (ArticleRun r = ReadArticleRun(lesson.data()); !IsEndOfLesson(r); r = ReadArticleRun(r.next)) {
      const std::string text(reinterpret_cast<const char*>(r.text), r.length);
      SCOPED_TRACE("lesson " + std::to_string(n) + ": " + text);
      const std::span<const std::uint8_t> bytes(r.text, r.length);
      if (r.style & RunReversed) {
        for (std::size_t i = 1; i < bytes.size(); ++i) {
          EXPECT_FALSE(IsLatinOrDigit(bytes[i - 1]) && IsLatinOrDigit(bytes[i])) << "at " << i;
        }
      } else {
        EXPECT_EQ(std::count_if(bytes.begin(), bytes.end(), IsLetter), 0);
        EXPECT_GT(std::count_if(bytes.begin(), bytes.end(), IsLatinOrDigit), 0) << "a Latin line";
      }
    }
  }
}

// A line may break after '-', so a hyphen next to a word of one letter
// ("ו-פ") could leave that letter alone at the end or the start of a line.
TEST_F(BookTest, NoHyphenJoinsALoneLetter) {
  for (int n = 1; n <= 5; ++n) {
    const Bytes lesson = Load(n);
    for (ArticleRun r = ReadArticleRun(lesson.data()); !IsEndOfLesson(r); r = ReadArticleRun(r.next)) {
      const std::string text(reinterpret_cast<const char*>(r.text), r.length);
      std::istringstream words(text);
      for (std::string word; words >> word;) {
        if (word.find('-') == std::string::npos) continue;
        std::istringstream parts(word);
        for (std::string part; std::getline(parts, part, '-');) {
          const auto letters = std::count_if(part.begin(), part.end(), [](char c) {
            return IsLetter(static_cast<std::uint8_t>(c)) || IsLatinOrDigit(static_cast<std::uint8_t>(c));
          });
          EXPECT_NE(letters, 1) << "lesson " << n << ": '" << word << "' in " << text;
        }
      }
    }
  }
}

// The chooser and the lesson call it by the same name: each link's title is
// the lesson's own heading, the last of its 0xDC runs.
TEST_F(BookTest, EveryTitleIsItsLessonsHeading) {
  const Bytes list = Load(ContentIndexNumber);
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("lesson " + std::to_string(n));
    const std::uint8_t* at = FindIndexRecord(list.data(), static_cast<std::uint16_t>(IdLessonLink | n));
    ASSERT_NE(at, nullptr);
    const IndexRecord link = ReadIndexRecord(at);
    const Bytes lesson = Load(n);
    std::string heading;
    for (ArticleRun r = ReadArticleRun(lesson.data()); r.style == HeadingStyle; r = ReadArticleRun(r.next)) {
      heading.assign(reinterpret_cast<const char*>(r.text), r.length);
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(link.title), link.titleLength), heading);
  }
}

// The course's heading, open, with the five lessons inside its section in
// lesson order; each link is the first record with its id, as the
// bookmarks look it up.
TEST_F(BookTest, TableOfContentsIsAHeadingOverTheFiveLessons) {
  const Bytes list = Load(ContentIndexNumber);
  ASSERT_FALSE(list.empty());
  const IndexRecord heading = ReadIndexRecord(list.data());
  ASSERT_FALSE(IsEndRecord(heading));
  EXPECT_TRUE(heading.id & IdHeading);
  EXPECT_FALSE(heading.id & IdLessonLink);
  const unsigned number = heading.id & IdNumberMask;
  EXPECT_TRUE(number > 5 && number != 0x0877) << "a number no lesson and not the bookmarks heading have";
  EXPECT_EQ(heading.style & (IndexVisible | IndexExpanded), IndexVisible | IndexExpanded);
  EXPECT_GT(heading.titleLength, 0u);

  const std::uint8_t* at = heading.next;
  for (std::uint16_t n = 1; n <= 5; ++n) {
    SCOPED_TRACE("lesson " + std::to_string(n));
    const IndexRecord r = ReadIndexRecord(at);
    ASSERT_FALSE(IsEndRecord(r));
    EXPECT_EQ(r.id, IdLessonLink | n);
    EXPECT_EQ(r.style & (IndexVisible | IndexExpanded), IndexVisible);
    EXPECT_GT(r.indent, heading.indent) << "inside the heading's section";
    EXPECT_GT(r.titleLength, 0u);
    EXPECT_EQ(FindIndexRecord(list.data(), IdLessonLink | n), at);
    at = r.next;
  }
  EXPECT_EQ(IndexListLength(list.data()), static_cast<std::size_t>(at - list.data()));
  EXPECT_EQ(Bytes(at, list.data() + list.size()), Bytes(EndRecordSize, 0));
}

// A source as dump writes it: comments and blank lines gone, each block's
// text lines joined, directives in one spelling.
std::string Normalised(const std::string& source) {
  static const std::regex field(R"((\w+)=(0[xX][0-9A-Fa-f]+|\d+))");
  std::string out;
  std::string text;
  auto flush = [&] {
    if (!text.empty()) out += text + "\n";
    text.clear();
  };
  std::size_t start = 0;
  while (start < source.size()) {
    std::size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line[0] == '#') continue;
    line = std::regex_replace(line, std::regex(R"(^[ \t\r]+|[ \t\r]+$)"), "");
    if (line.empty()) continue;
    if (line[0] != '@') {
      text += (text.empty() ? "" : " ") + line;
      continue;
    }
    flush();
    std::map<std::string, unsigned> values;
    for (std::sregex_iterator i(line.begin(), line.end(), field), e; i != e; ++i) {
      values[(*i)[1]] = static_cast<unsigned>(std::stoul((*i)[2], nullptr, 0));
    }
    char directive[80];
    if (line.rfind("@run", 0) == 0) {
      std::snprintf(directive, sizeof directive, "@run style=0x%02X measure=%u", values["style"], values["measure"]);
    } else {
      std::snprintf(directive, sizeof directive, "@record id=0x%04X style=0x%02X indent=%u", values["id"],
                    values["style"], values["indent"]);
    }
    out += std::string(directive) + "\n";
  }
  flush();
  return out;
}

TEST_F(BookTest, DumpGivesBackTheSource) {
  for (int n : {1, 2, 3, 4, 5, ContentIndexNumber}) {
    SCOPED_TRACE(n);
    const std::string file = n == ContentIndexNumber ? "contents.txt" : LessonFile(n);
    const auto dumped = DumpBlob(Blob(ContentResourceId(n)));
    ASSERT_TRUE(dumped.has_value());
    EXPECT_EQ(*dumped, Normalised(ReadBookFile(file)));
  }
}

// Every character a book source may hold, between two Hebrew words so that
// trimming keeps it: the letters, '{', the printable ASCII the letter code
// keeps and Latin-1.
std::string EveryStorableCharacter() {
  std::u16string text = u"אב ";
  for (char16_t c = 0x05D0; c <= 0x05EA; ++c) text += c;
  for (char16_t c = 0x20; c < 0x7F; ++c) {
    if ((c < u'a' || c > u'z') && c != u'~') text += c;
  }
  for (char16_t c = 0xA0; c <= 0xFF; ++c) text += c;
  text += u" גד";
  return platform::Utf16ToUtf8(text);
}

// In a run stored in display order (brackets mirrored there and back), in
// one stored in reading order, and in a title.
TEST_F(BookTest, EveryStorableCharacterRoundTripsThroughCompilerAndDump) {
  const std::string line = EveryStorableCharacter();
  struct Case {
    bool contents;
    std::string source;
  };
  for (const Case& c : {Case{false, "@run style=0xB1 measure=0\n" + line + "\n@run style=0x21 measure=0\n" + line + "\n"},
                        Case{true, "@record id=0x4001 style=0x81 indent=2\n" + line + "\n"}}) {
    SCOPED_TRACE(c.contents ? "contents" : "lesson");
    const ParsedSource parsed = c.contents ? ParseContentsSource(c.source, "f.txt") : ParseLessonSource(c.source, "f.txt");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    const auto blob = MakeContentBlob(parsed.bytes, c.contents ? ContentsBlobNumbers : LessonBlobNumbers(1));
    const auto dumped = DumpBlob(blob);
    ASSERT_TRUE(dumped.has_value());
    EXPECT_EQ(*dumped, c.source);
  }
}

class BookConversionTest : public BookTest, public ::testing::WithParamInterface<LetterBaseCase> {};

// Every run converts to as many units as it has bytes, every letter lands
// in the base's block, and reversing applies exactly when the base is not 97.
TEST_P(BookConversionTest, EveryRunConverts) {
  const LetterBaseCase& c = GetParam();
  for (int n = 1; n <= 5; ++n) {
    const Bytes lesson = Load(n);
    for (ArticleRun r = ReadArticleRun(lesson.data()); !IsEndOfLesson(r); r = ReadArticleRun(r.next)) {
      const char16_t* s = ConvertLetterCode(r.text, static_cast<std::int32_t>(r.length), &SharedConversionBuffer,
                                            {c.letterBase, c.reverse});
      ASSERT_NE(s, nullptr);
      const std::u16string units(s);
      ASSERT_EQ(units.size(), r.length);
      const bool reversed = c.reverse && c.letterBase != 97;
      for (std::size_t i = 0; i < r.length; ++i) {
        const std::uint8_t b = r.text[reversed ? r.length - 1 - i : i];
        if (b >= 97 && b <= 123) {
          EXPECT_EQ(units[i], c.letterBase + (b - 97));
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bases, BookConversionTest, EachLetterBase(),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
