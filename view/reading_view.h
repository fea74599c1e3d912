#pragma once
// The state of the text engine: one record per text being shown.
#include <cstdint>

#include "content/letter_code.h"
#include "platform/draw/device_context.h"
#include "platform/base/gdi_types.h"
#include "view/font_choice.h"
#include "view/font_variant.h"
#include "view/line_entry.h"
#include "view/page_colours.h"
#include "view/view_status.h"

// What the view's last cleared paint left on its device context, so that a
// scroll can move those pixels rather than paint the page again. A mark of
// 0: nothing known (every layout forgets it).
struct PaintedPage {
  std::uint64_t mark;             // the context's drawing mark right after the paint
  std::uint16_t topLine;
  std::int32_t x, y, width, height;  // the view's rectangle then
  std::int32_t letterBase;        // the display conversion then
  std::uint32_t reverse;
  platform::ColorRef bkColour;    // the context's background and pen then
  int bkMode;
  platform::PaintHandle pen;
};

// A passage the reader selected: the letters between two (both included)
// in reading order, each named by its byte offset in the text.
struct ViewSelection {
  std::uint16_t anchor;  // the letter where the selection began
  std::uint16_t active;  // the letter it reaches now
  bool shown;            // false: nothing is selected
};

// A page drawn aside (on the context's image aside) ahead of the scroll
// expected next, and all it was painted with: it stands for that page only
// while none of it has changed and nothing was drawn on the device since.
struct PageAhead {
  bool ready;                   // false: none
  std::uint16_t from;           // the top line of the page in view when it was drawn
  PaintedPage page;             // its top line and surroundings; mark: the device's then
  std::uint64_t layoutMark;     // the layout
  const std::uint8_t* text;
  const LineEntry* lines;
  std::uint16_t unitCount;
  FontChoice font;
  bool comfortableWidth;
  PageColours colours;
  ViewSelection selection;
  std::uint16_t highlightStart, highlightEnd;
  std::int32_t linesPainted;    // what painting it set
  LineEntry* nextLine;
};

struct ReadingView {
  LineEntry* lines;             // lineCapacity + 1 entries, owned; none until needed
  platform::DeviceContext* dc;  // not owned
  std::uint8_t* text;           // the lesson laid out, owned; none when nothing is shown
  std::int32_t linesPainted;    // line units painted by the last paint
  FontChoice font;              // copy: face, size in points, letter base
  bool reverse;                 // Reverse: display strings turned around (not in base 97)
  bool comfortableWidth;        // lines at most ComfortableLetters average letters wide, centred
  PageColours colours;          // what the page and its text are painted in
  FontVariant* variants;        // owned, newest first
  std::int32_t x, y;            // the view's rectangle, device pixels
  std::int32_t width, height;
  std::uint16_t topLine;        // first line unit shown
  std::uint16_t unitCount;      // line units of the laid-out text
  std::uint16_t lineCount;      // lines in the table
  std::uint16_t lineCapacity;   // lines the table holds besides its terminator
  std::uint16_t maxTopLine;     // largest useful topLine
  std::uint16_t highlightStart; // first highlighted byte
  std::uint16_t highlightEnd;   // just past the last; both 0: no highlight
  LineEntry* startLine;         // when set, painting starts here at the top
  LineEntry* nextLine;          // set by painting: the first line not painted
  PaintedPage painted;          // set by painting, for scrolling
  ViewSelection selection;      // kept across layouts of the same text; a new text drops it
  std::uint64_t layoutMark;     // new at every layout, never the same for two (0: none yet), so that
                                // what is worked out from the lines can be kept until they change
  PageAhead ahead;              // set by DrawPageAhead, taken by the scroll it was drawn for
};

// How the view shows its letters: its font's letter base and its Reverse
// switch. Whoever changes the font or Reverse of a view changes them here;
// measuring and painting read nothing else.
DisplayConversion ViewConversion(const ReadingView& view);

// A view over dc, with the rectangle when given and room for capacity lines
// (none: the table comes with the first layout). None without dc or memory.
ReadingView* CreateReadingView(platform::DeviceContext* dc, const platform::Rect* rectangle,
                               const FontChoice& font, std::int32_t capacity);

// New size, then the text laid out again. -1 no view, -5 a size not above 0.
std::int32_t ResizeReadingView(ReadingView* view, std::int32_t width, std::int32_t height);

// New fonts for a new choice, then layout and a cleared paint; 1 when the
// layout failed. With none, only drops the fonts (teardown).
std::int32_t SetViewFont(ReadingView* view, const FontChoice* font);

// What to lay out again and paint keeps in view: the first line shown before
// (the line holding its first letter comes to the top, as far as the lesson
// reaches), or nothing (the top line stays as it was).
enum class KeepTop { Line, Nothing };

// SetViewFont keeping the first line in view.
std::int32_t SetViewFontKeepingTop(ReadingView* view, const FontChoice& font);

// Comfortable width on or off, the text laid out again and painted, the
// first line kept in view. 1 when the layout failed.
std::int32_t SetComfortableWidth(ReadingView* view, bool on);

// The text column: the view's width, or with comfortableWidth at most
// ComfortableLetters times averageLetter, centred in the view.
inline constexpr std::int32_t ComfortableLetters = 40;
struct TextColumn {
  std::int32_t x;
  std::int32_t width;
};
TextColumn ViewTextColumn(const ReadingView& view, std::int32_t averageLetter);

// New page colours, and a cleared paint when there is text.
std::int32_t SetPageColours(ReadingView* view, const PageColours& colours);

// Whether a view's teardown also frees the record (a view made by
// CreateReadingView) or leaves it to its owner.
enum class ViewRecord { Keep, Release };

// Releases text, lines, fonts and variants, and the record itself with
// ViewRecord::Release.
void DestroyReadingView(ReadingView* view, ViewRecord record);
