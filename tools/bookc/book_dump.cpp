/*
 * Turns content back into the markup of the book sources. DumpBlob expands a blob through
 * LoadContent, tells a lesson from the contents by the header numbers and hands the bytes to
 * DumpLesson or DumpContents. Both follow the next pointers up to the end marker, so they need
 * terminated content, and pass stored text through ReadingText.
 */
#include "tools/bookc/book_dump.h"

#include <cstdio>

#include "content/article_run.h"
#include "content/content_blob.h"
#include "content/index_record.h"
#include "content/letter_code.h"
#include "platform/base/heap.h"
#include "platform/base/resource_table.h"
#include "platform/base/utf_convert.h"
#include "tools/bookc/content_blob_writer.h"

namespace {
// Text bytes in reading order as UTF-8, through the reader's conversion with
// Unicode letters (and Reverse for text stored in display order).
std::string ReadingText(const std::uint8_t* bytes, std::size_t n, bool displayOrder) {
  // 1488 is 0x05D0, the first Hebrew letter. The buffer returned is freed here, after its text has
  // been copied.
  char16_t* units = ConvertLetterCode(bytes, static_cast<std::int32_t>(n), nullptr, {1488, displayOrder});
  if (!units) return {};
  std::string text = platform::Utf16ToUtf8(units);
  platform::FreeBytes(units);
  return text;
}

// digits is a least width: Hex(1, 4) gives 0x0001, and a longer value is not cut.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}
}  // namespace

std::string DumpLesson(const std::uint8_t* lesson) {
  std::string out;
  for (ArticleRun run = ReadArticleRun(lesson); !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
    out += "@run style=" + Hex(run.style, 2) + " measure=" + std::to_string(run.measure) + "\n";
    // A run without text, such as a rule, prints its directive alone.
    if (run.length > 0) out += ReadingText(run.text, run.length, run.style & RunReversed) + "\n";
  }
  return out;
}

std::string DumpContents(const std::uint8_t* list) {
  std::string out;
  for (IndexRecord r = ReadIndexRecord(list); !IsEndRecord(r); r = ReadIndexRecord(r.next)) {
    out += "@record id=" + Hex(r.id, 4) + " style=" + Hex(r.style, 2) + " indent=" + std::to_string(r.indent) + "\n";
    out += ReadingText(r.title, r.titleLength, true) + "\n";
  }
  return out;
}

std::optional<std::string> DumpBlob(std::span<const std::uint8_t> blob) {
  // Loaded as content number 1 from a table holding only this blob.
  const platform::ResourceBlock table[] = {{ContentResourceId(1), blob.data(), blob.size()}};
  // The table lives in this stack frame, so the previous one is put back before any return.
  const auto previous = platform::SetResourceTable(table);
  std::int32_t status = 0;
  std::uint8_t* expanded = LoadContent(1, &status);
  platform::SetResourceTable(previous);
  if (!expanded) return std::nullopt;
  const BlobNumbers numbers = ReadBlobNumbers(blob);
  // Both numbers are needed: lesson 1 carries 1 and 1, the contents 1 and 255.
  const bool contents = numbers.first == ContentsBlobNumbers.first && numbers.second == ContentsBlobNumbers.second;
  std::string text = contents ? DumpContents(expanded) : DumpLesson(expanded);
  platform::FreeBytes(expanded);
  return text;
}
