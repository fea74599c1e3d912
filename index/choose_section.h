#pragma once
// The lesson chooser: a modal dialog whose client area is one outline view
// of the bookmarks and the table of contents, scrolled by the dialog's own
// vertical scroll bar. A click on a lesson ends it with that lesson.
//
// The dialog window itself is thin: it forwards its messages to the
// handlers below, which keep everything in ChooseSectionState, and ends
// itself with endCode once a handler has set it.
#include <cstdint>
#include <functional>

#include "index/index_view.h"
#include "platform/draw/device_context.h"
#include "platform/base/gdi_types.h"
#include "shell/settings_record.h"
#include "platform/base/window_handle.h"

// Lines the view has room for before its first layout.
inline constexpr std::uint16_t ChooseSectionCapacity = 100;

struct ChooseSectionRecord {
  std::uint16_t result;          // the lesson to return: current, chosen, or 0 on cancel
  platform::WindowHandle dialog;
  platform::WindowHandle owner;
  platform::DeviceContext* dc;   // the dialog's, for its whole life
  platform::Rect clientRect;     // at initialisation, less the scroll bar's width
  IndexView* view;               // owned
  const FontChoice* fontChoice;  // borrowed
  bool reverse;                  // the view's Reverse
  platform::ColorRef focusColour;  // the keyboard mark's: the desktop's highlight colour
  PageColours colours;             // the view's page colours
  int endCode;                   // 0 while open; IDOK or IDCANCEL where the dialog ends
};

// Cleared at every opening; valid while the dialog is open.
extern ChooseSectionRecord ChooseSectionState;

// Runs the chooser modally over owner with the current lesson, its titles
// in the font, with Reverse and in the page colours as given; the lesson
// chosen, or 0 for none.
std::uint16_t RunChooseSection(void* instance, platform::WindowHandle owner, std::uint16_t current,
                               const FontChoice& choice, bool reverse, const PageColours& colours = PageColours{});

// The dialog behind RunChooseSection: shows itself modally over the owner,
// forwarding its messages to the handlers, until endCode is set. Installed
// by the reader; tests install stand-ins. Returns the previous one.
using ChooseSectionBox = std::function<int(platform::WindowHandle owner)>;
ChooseSectionBox SetChooseSectionBox(ChooseSectionBox box);

// The outline list (bookmarks, then the table of contents) and the view,
// laid out with the current lesson shown.
void OpenIndexView();
// The scroll range 0..maxTopLine and the position topLine.
void UpdateIndexScrollBar();

// The dialog's messages.
void ChooseSectionInit(platform::WindowHandle dialog);              // WM_INITDIALOG
void ChooseSectionResize(std::int32_t width, std::int32_t height);   // WM_SIZE: new client size
void ChooseSectionPaint();                                           // WM_PAINT
void ChooseSectionErase(platform::DeviceContext* dc);               // WM_ERASEBKGND
// WM_KEYDOWN: the arrows, paging keys, Enter and Space act on the keyboard's
// mark; true for a key taken. Enter is left to the dialog (its OK) only
// where nothing is marked.
bool ChooseSectionKeyDown(int virtualKey);
void ChooseSectionScroll(int request, std::int16_t thumbPosition);   // WM_VSCROLL
void ChooseSectionClick(std::uint16_t x, std::uint16_t y);           // WM_LBUTTONDOWN
void ChooseSectionCommand(int id);                                   // WM_COMMAND: IDOK, IDCANCEL
void ChooseSectionDestroy();                                         // WM_DESTROY

// Where the dialog goes: three quarters of MainWindowExtent, set in by an
// eighth of it from the owner's top-left corner.
platform::Rect ChooseSectionPlacement(const platform::Rect& ownerRect, const WindowExtent& extent);
