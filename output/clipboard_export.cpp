#include "output/clipboard_export.h"

#include <cstring>
#include <string_view>

#include "content/article_run.h"
#include "content/letter_code.h"
#include "platform/system/clipboard.h"
#include "platform/base/global_memory.h"
#include "platform/base/heap.h"
#include "platform/ui/message_box.h"
#include "shell/settings_record.h"
#include "shell/alloc_or_abort.h"
#include "shell/display_settings.h"
#include "view/reading_order.h"

namespace {

// Hyphens of a rule run: its length up to 160, twice the excess above.
std::uint32_t RuleHyphens(std::uint8_t measure) { return measure <= 160 ? measure : 2u * (measure - 160u); }

// The clipboard's conversion for one run: in the Unicode base a run that is
// stored in reading order (a line of Latin letters) is already as other
// programs keep it, and is not turned around.
DisplayConversion RunConversion(DisplayConversion clipboard, std::uint8_t style) {
  if (clipboard.letterBase == 1488 && !(style & RunReversed)) clipboard.reverse = false;
  return clipboard;
}

}  // namespace

std::uint32_t EstimateExportSize(const std::uint8_t* text) {
  std::uint32_t lineEnds = 0, indents = 0, rules = 0;
  ArticleRun run = ReadArticleRun(text);
  for (; !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
    lineEnds += static_cast<std::uint32_t>(LineUnits(run.style));
    if (IsRuleStyle(run.style)) {
      rules += RuleHyphens(run.measure);
    } else {
      indents += static_cast<std::uint32_t>(RunIndent(run.measure));
    }
  }
  const auto length = static_cast<std::uint32_t>(run.start - text);
  return 2 * (length + length / 2 + 2 * lineEnds + indents + rules) + 2;
}

int RenderLessonText(const std::uint8_t* text, char16_t* buffer, std::uint32_t size) {
  return RenderLessonPart(text, std::nullopt, buffer, size);
}

int RenderLessonPart(const std::uint8_t* text, const std::optional<PlaceSpan>& places, char16_t* buffer,
                     std::uint32_t size) {
  const std::uint32_t capacity = size / 2;
  std::uint32_t used = 0;
  bool fits = true;
  auto put = [&](std::u16string_view units) {
    if (!fits || units.size() > capacity - used) {
      fits = false;
      return;
    }
    std::memcpy(buffer + used, units.data(), units.size() * sizeof(char16_t));
    used += static_cast<std::uint32_t>(units.size());
  };
  auto repeat = [&](char16_t unit, std::uint32_t count) {
    for (; count > 0 && fits; --count) put(std::u16string_view(&unit, 1));
  };

  // Each run in reading order in base 1488.
  const DisplayConversion conversion = ClipboardConversion(SettingsDisplayConversion());
  std::uint32_t lineStart = 0;
  // A part puts the line ends of a run only before the next run it takes.
  std::int32_t pendingEnds = 0;
  for (ArticleRun run = ReadArticleRun(text); !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
    const auto start = static_cast<std::uint16_t>(run.text - text);
    std::uint16_t from = start;
    auto n = static_cast<std::int32_t>(run.length);
    if (places) {
      const RunSpan span{start, static_cast<std::uint16_t>(run.length),
                         !IsRuleStyle(run.style) && (run.style & RunReversed) != 0};
      if (IsRuleStyle(run.style) || n == 0) {
        if (start < places->first || start > places->last) continue;
      } else {
        const StoredPart part = PartInPlaces(span, start, n, places->first, places->last);
        if (part.from == part.to) continue;
        from = part.from;
        n = part.to - part.from;
      }
      for (; pendingEnds > 0; --pendingEnds) put(u"\n");
      lineStart = used;
    }
    if (IsRuleStyle(run.style)) {
      repeat(u'-', RuleHyphens(run.measure));
    } else {
      const char16_t* letters =
          n > 0 ? ConvertLetterCode(text + from, n, &SharedConversionBuffer, RunConversion(conversion, run.style))
                : nullptr;
      if (letters) put(std::u16string_view(letters, static_cast<std::size_t>(n)));
      // The run's indent would only end its line in blanks: it is left out,
      // and so is any space the letters end with.
      while (fits && used > lineStart && buffer[used - 1] == u' ') --used;
    }
    if (places) {
      pendingEnds = LineUnits(run.style);
      continue;
    }
    // Text on this platform's clipboard ends its lines with LF alone.
    for (std::int32_t unit = LineUnits(run.style); unit > 0; --unit) put(u"\n");
    lineStart = used;
  }
  if (fits && used < capacity) {
    buffer[used] = 0;
    return 0;
  }
  platform::MessageBox(Settings.mainWindow, u"(obuf > (start + size))", std::nullopt, platform::MB_OK);
  return 1;
}

char16_t* ReadClipboardText(std::uint32_t* length) {
  if (length) *length = 0;
  const std::optional<std::u16string> held = platform::ReadClipboard();
  if (!held) return nullptr;
  const std::size_t bytes = held->size() * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(AllocOrAbort(bytes == 0 ? 1 : bytes));
  if (!copy) return nullptr;
  if (bytes != 0) std::memcpy(copy, held->data(), bytes);
  if (length) *length = static_cast<std::uint32_t>(bytes);
  return copy;
}

void PutClipboardText(const char16_t* text, int append) {
  std::uint32_t b = 0;
  char16_t* old = append == 1 ? ReadClipboardText(&b) : nullptr;
  const std::size_t units = std::char_traits<char16_t>::length(text);
  const std::size_t n = 2 * units + 2;
  platform::GlobalHandle block = platform::GlobalAlloc(0, b + n);
  auto* bytes = static_cast<unsigned char*>(platform::GlobalLock(block));
  if (!bytes) {
    platform::GlobalFree(block);
    platform::FreeBytes(old);
    return;
  }
  if (b != 0) std::memcpy(bytes, old, b);
  std::memcpy(bytes + b, text, n);
  platform::FreeBytes(old);
  platform::WriteClipboard(std::u16string_view(reinterpret_cast<const char16_t*>(bytes), (b + n) / 2 - 1));
  platform::GlobalUnlock(block);
  // The clipboard keeps a copy of its own, so the block goes back here.
  platform::GlobalFree(block);
}

void ExportLesson(ReadingView* view, int append) {
  if (!view || !view->text) return;
  const std::uint32_t size = EstimateExportSize(view->text);
  auto* buffer = static_cast<char16_t*>(AllocOrAbort(size));
  if (!buffer) return;
  // The selection when there is one, else the whole lesson.
  if (RenderLessonPart(view->text, SelectedPlaces(*view), buffer, size) == 0) PutClipboardText(buffer, append);
  platform::FreeBytes(buffer);
}

std::u16string SelectionText(const ReadingView* view) {
  const std::optional<PlaceSpan> places = view && view->text ? SelectedPlaces(*view) : std::nullopt;
  if (!places) return {};
  const std::uint32_t size = EstimateExportSize(view->text);
  auto* buffer = static_cast<char16_t*>(AllocOrAbort(size));
  if (!buffer) return {};
  std::u16string text;
  if (RenderLessonPart(view->text, places, buffer, size) == 0) text = buffer;
  platform::FreeBytes(buffer);
  return text;
}

void CopyLesson(platform::WindowHandle) { ExportLesson(Settings.mainView, 0); }

void AppendLesson(platform::WindowHandle) { ExportLesson(Settings.mainView, 1); }
