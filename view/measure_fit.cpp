#include <algorithm>
#include <cstring>

#include "platform/flags.h"
#include "platform/settings_record.h"
#include "content/letter_code.h"
#include "view/line_layout.h"

// Converts and measures in growing pieces and stops as soon as the width is
// used up, so a line costs about its own length even when the bytes offered
// are the rest of a long run. Widths are additive, so the answer is the same
// as measuring everything offered at once.
void MeasureFit(platform::DeviceContext* dc, const std::uint8_t* bytes, std::int32_t* width,
                std::int32_t* count) {
  const std::uint32_t savedFlags = Settings.flags;
  Settings.flags &= ~FlagReverse;

  const std::int32_t available = *width;
  const std::int32_t offered = *count;
  std::int32_t fitted = 0;
  std::int32_t used = 0;
  const std::int32_t average = std::max(1, dc->GetTextMetrics().tmAveCharWidth);
  // The first piece is about what the width holds; never more than is offered,
  // so a very wide request cannot overflow the doubling below.
  const std::int64_t holds = std::int64_t(available) / average;
  std::int32_t piece =
      std::int32_t(std::min<std::int64_t>(std::max<std::int64_t>(16, holds + holds / 4 + 8), std::max(offered, 1)));
  bool failed = false;

  while (fitted < offered) {
    const std::int32_t n = std::min(piece, offered - fitted);
    const std::uint8_t* at = bytes + fitted;
    const char16_t* s = ConvertLetterCode(at, n, &SharedConversionBuffer);
    if (!s) {
      failed = true;
      break;
    }
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(at, 0, std::size_t(n)));
    const std::int32_t units = zero ? std::int32_t(zero - at) : n;
    int fit = 0;
    platform::Size size;
    dc->GetTextExtentExPoint(s, units, available - used, &fit, &size);
    if (fit < units) {
      used += dc->GetTextExtentPoint32(s, fit).cx;
      fitted += fit;
      break;
    }
    used += size.cx;
    fitted += units;
    if (units < n) break;  // a zero byte ends the text
    piece = piece > (offered - fitted) / 2 ? offered - fitted : piece * 2;
  }

  Settings.flags = savedFlags;
  *count = failed ? 0 : fitted;
  *width = failed ? 0 : used;
}
