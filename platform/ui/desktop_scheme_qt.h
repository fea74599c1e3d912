#pragma once
// Whether the desktop prefers dark colours: the freedesktop appearance
// setting where a settings portal answers on the session bus, else the
// application palette's window colour being dark.
#include <QString>
#include <functional>
#include <memory>

#include "platform/base/gdi_types.h"

class QPalette;

namespace platform {

// A palette whose window colour is dark.
bool PaletteIsDark(const QPalette& palette);

// The desktop's preference, kept up to date. The portal is asked without
// waiting: until it answers (or when none does) the palette's darkness is
// the preference; its answer and every later change of its colour-scheme
// setting arrive through the event loop, each told to changed.
class DesktopScheme {
 public:
  // On the session bus, or on the named connection (QDBusConnection's name).
  explicit DesktopScheme(std::function<void()> changed, const QString& connection = {});
  ~DesktopScheme();
  DesktopScheme(const DesktopScheme&) = delete;
  DesktopScheme& operator=(const DesktopScheme&) = delete;

  // What the portal said last: 1 dark, 0 or 2 not dark; -1 before it answers
  // or when none does.
  int PortalScheme() const;

  // The portal's answer when it gave one, else the application palette's.
  bool PrefersDark() const;

 private:
  class Watch;
  int portal_ = -1;
  std::function<void()> changed_;
  std::unique_ptr<Watch> watch_;
};

// The desktop's colours for selected text: the text and its background,
// from the application palette.
struct SelectionColours {
  ColorRef text;
  ColorRef back;
};
SelectionColours DesktopSelectionColours();

}  // namespace platform
