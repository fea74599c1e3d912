/*
 * Finds a line's record by walking the list until a title spans the line's first byte, then
 * converts that whole title, so each line of a wrapped title gives the same text.
 */
#include "index/outline_text.h"

#include "content/index_record.h"
#include "content/letter_code.h"

namespace {

constexpr DisplayConversion ReadingOrder{1488, true};  // stored display order turned back

}  // namespace

std::u16string IndexLineTitle(const IndexView* view, const IndexLine& line) {
  if (!view || !view->content) return {};
  const std::uint8_t* at = view->content + line.textOffset;
  for (IndexRecord record = ReadIndexRecord(view->content); !IsEndRecord(record);
       record = ReadIndexRecord(record.next)) {
    // The upper bound is inclusive, so that a line of an empty title still finds its record.
    if (at < record.title || at > record.title + record.titleLength) continue;
    std::u16string out;
    ConversionBuffer buffer{nullptr, 0};
    if (const char16_t* text = ConvertLetterCode(record.title, static_cast<std::int32_t>(record.titleLength), &buffer,
                                                 ReadingOrder)) {
      out = text;
    }
    // Released only after out has its own copy, as text may point into the buffer.
    ReleaseConversionBuffer(&buffer);
    return out;
  }
  return {};
}
