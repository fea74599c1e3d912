#pragma once
// The outline view of the lesson chooser: a list of table-of-contents
// records laid out as right-aligned lines, set in from the right edge by
// their level, each in the font its style selects. The outline state (shown,
// open) lives in the style byte of each laid-out line.
#include <cstdint>

#include "platform/draw/device_context.h"
#include "platform/base/gdi_types.h"
#include "content/letter_code.h"
#include "view/font_choice.h"
#include "view/font_variant.h"
#include "view/page_colours.h"

// One line on screen. The lines of a record are adjacent and carry its id
// and style; a line whose style is 0 ends the table.
struct IndexLine {
  std::uint16_t textOffset;  // of the line's first title byte in the list
  std::uint16_t length;      // title bytes on the line
  std::uint16_t x;           // left edge of the text, view coordinates
  std::uint16_t width;       // measured width of the text
  std::uint16_t height;      // tmHeight of the record's font
  std::uint16_t id;          // the record's id
  std::uint8_t style;        // the record's style; IndexVisible and IndexExpanded change at run time
};

struct IndexView {
  IndexLine* lines;             // lineCapacity + 1 lines, owned; none until needed
  platform::DeviceContext* dc;  // not owned
  std::uint8_t* content;        // the record list shown, owned
  std::int32_t linesPainted;    // lines painted by the last paint: one page
  FontChoice font;              // copy; its size is the cell height in pixels
  bool reverse;                 // Reverse: titles turned around (not in base 97)
  FontVariant* variants;        // owned, newest first
  std::int32_t originX, originY;
  std::int32_t width, height;
  std::uint16_t topLine;        // visible lines scrolled off above
  std::uint16_t visibleCount;   // lines with IndexVisible
  std::uint16_t lineCount;      // lines in the table, the end line not counted
  std::uint16_t lineCapacity;   // lines the table holds besides the end line
  std::uint16_t maxTopLine;     // largest topLine scrolling allows
  std::int32_t focusLine;       // the line the keyboard marks, an index into lines; NoFocus for none
  platform::ColorRef focusColour;  // the mark's frame: the desktop's highlight colour
  PageColours colours;          // the page colours: chooserText and chooserBack, heading for the headings
};

// focusLine of a view with no marked line.
inline constexpr std::int32_t NoFocus = -1;
// The mark's colour where no desktop gives its highlight colour.
inline constexpr platform::ColorRef DefaultFocusColour = platform::RGB(0, 120, 215);

// The shown lines saved across a relayout: one pair per run of visible lines
// with one id, ended by a pair whose expanded is VisibleSetEnd (any id, 0
// too, may be a line's). A heap block the caller frees with
// platform::FreeBytes.
struct VisibleSetEntry {
  std::uint16_t id;
  std::uint16_t expanded;  // the line's style AND IndexExpanded; VisibleSetEnd in the last pair
};
using VisibleSet = VisibleSetEntry*;
inline constexpr std::uint16_t VisibleSetEnd = 0xFFFF;

// The end line, right after the last laid-out line. Walks of the table stop
// here and never at a style that reads 0: a line stored as 0x80 (shown, no
// other bit) reads 0 once its section closes, and is still a line.
inline IndexLine* IndexEndLine(const IndexView* view) { return view->lines + view->lineCount; }

// How the view shows its titles: its font's letter base and its Reverse.
DisplayConversion IndexConversion(const IndexView& view);

// A view over dc with the rectangle when given and room for capacity lines.
// None without dc or memory.
IndexView* CreateIndexView(platform::DeviceContext* dc, const platform::Rect* rectangle, const FontChoice& font,
                           std::uint16_t capacity);

// Lays the list out for the view's width; the view owns the list from then
// on. A view status: ViewOk, ViewNoText (no list), ViewBadText (empty list
// or empty first title), ViewNoMemory, ViewMissing (no view).
std::int32_t LayoutIndex(IndexView* view, std::uint8_t* list);

// New size, then the view's own list laid out again; -1 without a view.
std::int32_t ResizeIndexView(IndexView* view, std::int32_t width, std::int32_t height);

// Releases the list, the table, the fonts and the view; not the dc.
void DestroyIndexView(IndexView* view);

// Selects the font of a style byte (plus FontColoured to set its text
// colour too), making it on first use. Gives back the font selected before.
platform::FontHandle SelectIndexFont(IndexView* view, std::uint32_t request);

// Makes room for LineTableStep more lines: 0, or -2 (the line at index then ends the
// table).
std::int32_t GrowIndexLines(IndexView* view, std::uint32_t index);

// The largest topLine at which the last lines fill the height; -1 (and
// maxTopLine unchanged) when there is nothing to count.
std::int32_t ComputeIndexMaxTopLine(IndexView* view);

// The pixels a line is set in from the view's right edge.
std::int32_t IndexLineIndent(const IndexView* view, const IndexLine& line);

// From line, going down (+1) or up (-1) over the lines with its id: shows the
// hidden ones; a heading made visible so shows its plus glyph.
void RevealRecordLines(IndexView* view, IndexLine* line, int direction);

// Makes the first line of the lesson visible, with the record after it and
// every hidden ancestor.
void ShowLessonInIndex(IndexView* view, std::uint16_t lesson);

// What is shown, to be put back after a relayout; none when nothing is.
VisibleSet CollectVisibleSet(IndexView* view);
// Shows again what the set holds (never hides): 0, or -1 when something is missing.
std::int32_t ApplyVisibleSet(IndexView* view, VisibleSet set);
