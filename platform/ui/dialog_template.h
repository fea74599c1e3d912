#pragma once
// Dialog templates as the resources describe them: a caption, a size and a
// list of controls, each with its id, class, text, style bits and rectangle
// in dialog units. The Qt half builds real dialogs from them
// (platform/ui/template_dialog_qt.h). A control's class is one of the standard
// ones or names a control class of the program's own; a dialog's client
// area is its controls or one drawing surface.
#include <cstdint>
#include <span>

#include "platform/ui/dialog_units.h"

namespace platform {

// Window and control style bits, with their classic values.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;  // the user can resize it
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
inline constexpr std::uint32_t DS_SETFONT = 0x00000040;
inline constexpr std::uint32_t DS_MODALFRAME = 0x00000080;
inline constexpr std::uint32_t DS_CENTER = 0x00000800;
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;

inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
inline constexpr std::uint32_t BS_OWNERDRAW = 0xB;
inline constexpr std::uint32_t BS_TYPEMASK = 0xF;
inline constexpr std::uint32_t ES_RIGHT = 0x2;
inline constexpr std::uint32_t ES_MULTILINE = 0x4;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;
inline constexpr std::uint32_t ES_AUTOVSCROLL = 0x40;
inline constexpr std::uint32_t LBS_NOTIFY = 0x1;
inline constexpr std::uint32_t LBS_SORT = 0x2;
inline constexpr std::uint32_t LBS_NOINTEGRALHEIGHT = 0x100;
inline constexpr std::uint32_t SS_CENTER = 0x1;
inline constexpr std::uint32_t SS_BITMAP = 0xE;
inline constexpr std::uint32_t SS_TYPEMASK = 0x1F;
inline constexpr std::uint32_t SS_NOPREFIX = 0x80;

// Dialog messages, and a command's word: control id low, notification high.
inline constexpr unsigned WM_DESTROY = 0x0002;
inline constexpr unsigned WM_INITDIALOG = 0x0110;
inline constexpr unsigned WM_COMMAND = 0x0111;
constexpr std::uint32_t MakeCommand(int id, int notification) {
  return (static_cast<std::uint32_t>(notification) << 16) | static_cast<std::uint16_t>(id);
}
constexpr int CommandId(std::uint32_t command) { return static_cast<std::int16_t>(command & 0xFFFF); }

// Notification codes that controls send with their commands.
inline constexpr int BN_CLICKED = 0;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;

// Custom: a class of the program's own, named by className and made by the
// factory registered under that name (RegisterControlClass).
enum class ControlClass { Button, Edit, Static, ListBox, Custom };

struct ControlTemplate {
  int id;                 // -1 for statics nobody asks for
  ControlClass kind;
  const char16_t* text;   // caption; for SS_BITMAP unused
  std::uint32_t style;
  DialogRect rect;        // dialog units
  int pictureId;          // SS_BITMAP or a picture of the program's own: the bitmap resource, else 0
  const char* className = nullptr;  // Custom: the registered name
};

// What fills a dialog's client area: its controls, or one drawing surface
// with the window's own vertical scroll bar (shown while its range is not
// empty) that the dialog's logic draws on and takes input from.
enum class DialogClient { Controls, Surface };

struct DialogTemplate {
  std::uint16_t id;
  std::uint32_t style;
  std::uint32_t exStyle;
  int cx;                 // client size in dialog units
  int cy;
  const char16_t* caption;
  std::span<const ControlTemplate> controls;  // in creation (tab) order
  DialogClient client = DialogClient::Controls;
};

}  // namespace platform
