#include <algorithm>
#include <cstring>

#include "content/letter_code.h"
#include "view/line_layout.h"

namespace {

// Widths of the pieces measured for a caller that wants no extents.
constexpr std::int32_t ScratchExtents = 256;

}  // namespace

// Converts and measures in growing pieces and stops as soon as the width is
// used up, so a line costs about its own length even when the bytes offered
// are the rest of a long run. Each unit is measured once: its prefix's
// extent gives the width. Widths are additive, so the answer is the same as
// measuring everything offered at once.
void MeasureFitExtents(platform::DeviceContext* dc, std::int32_t letterBase, const std::uint8_t* bytes,
                       std::int32_t* width, std::int32_t* count, std::int32_t* extents) {
  const DisplayConversion storedOrder{letterBase, false};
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
  std::int32_t scratch[ScratchExtents];
  bool failed = false;

  while (fitted < offered) {
    std::int32_t n = std::min(piece, offered - fitted);
    if (!extents) n = std::min(n, ScratchExtents);
    const std::uint8_t* at = bytes + fitted;
    const char16_t* s = ConvertLetterCode(at, n, &SharedConversionBuffer, storedOrder);
    if (!s) {
      failed = true;
      break;
    }
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(at, 0, std::size_t(n)));
    const std::int32_t units = zero ? std::int32_t(zero - at) : n;
    std::int32_t* out = extents ? extents + fitted : scratch;
    const int fit = dc->FitExtents(s, units, available - used, out);
    if (fit > 0) {
      const std::int32_t before = used;
      used += out[fit - 1];
      if (extents && before != 0) {
        for (int i = 0; i < fit; ++i) out[i] += before;  // from the first byte offered
      }
    }
    fitted += fit;
    if (fit < units || units < n) break;  // the width is used up, or a zero byte ends the text
    piece = piece > (offered - fitted) / 2 ? offered - fitted : piece * 2;
  }

  *count = failed ? 0 : fitted;
  *width = failed ? 0 : used;
}

void MeasureFit(platform::DeviceContext* dc, std::int32_t letterBase, const std::uint8_t* bytes,
                std::int32_t* width, std::int32_t* count) {
  MeasureFitExtents(dc, letterBase, bytes, width, count, nullptr);
}
