#pragma once
// The window operations over Qt widgets, for any window handle: the main
// window, a dialog, a drawing surface or a child window. What a window
// draws on, its client rectangle and its scroll bar are those of its
// drawing surface (see platform/ui/drawing_surface_qt.h); its menu is its menu
// bar, whose items know their commands.
#include <QRect>
#include <cstdint>

class QAction;
class QWidget;

namespace platform {

namespace ui {
struct Services;
}

// Puts the window operations over Qt widgets into a ui record (every
// member but the message box).
void FillQtWindowOps(ui::Services& services);

// A menu item stands for a command: CheckMenuItem and IsMenuItemChecked
// find it by that command in its menu bar.
void SetMenuItemCommand(QAction* item, std::uint16_t command);
QAction* FindMenuItem(const QWidget* menuBar, std::uint16_t command);

// Moves and sizes a top-level window by its outer rectangle (frame included).
void PlaceFrame(QWidget* window, const QRect& frame);

}  // namespace platform
