/*
 * Runs the lesson chooser as a modal Qt dialog, passing commands, sizes, paints, keys, scrolls and
 * clicks to the ChooseSection handlers. Those handlers share ChooseSectionState, and a non-zero
 * endCode there is the request to end. Handlers are connected before ChooseSectionInit, and
 * ChooseSectionDestroy follows the modal loop.
 */
#include "index/choose_section_qt.h"

#include <QPalette>

#include "index/choose_section.h"
#include "index/outline_accessible_qt.h"
#include "platform/ui/drawing_surface_qt.h"
#include "platform/ui/modal_dialog_qt.h"
#include "platform/ui/template_dialog_qt.h"
#include "resources/dialog_templates.h"

int RunQtChooseSection(platform::WindowHandle owner) {
  platform::TemplateDialog dialog(*FindDialogTemplate(ChooseSectionTemplateId), static_cast<QWidget*>(owner));
  dialog.setObjectName("ChooseSection");
  platform::DrawingSurface* surface = dialog.Surface();
  const QColor highlight = dialog.palette().color(QPalette::Active, QPalette::Highlight);
  ChooseSectionState.focusColour = platform::RGB(static_cast<std::uint8_t>(highlight.red()),
                                                 static_cast<std::uint8_t>(highlight.green()),
                                                 static_cast<std::uint8_t>(highlight.blue()));
  InstallOutlineAccessibility(surface->Client());
  bool ended = false;
  // The dialog ends once a handler has asked for it.
  auto after = [&] {
    if (ChooseSectionState.endCode != 0 && !ended) {
      // Set before done, so a later handler that still finds endCode non-zero does not end the
      // dialog twice. The key and click handlers also read it to skip the focus notice.
      ended = true;
      dialog.done(ChooseSectionState.endCode);
    }
  };
  dialog.SetCommandHandler([&](int id, int) {
    ChooseSectionCommand(id);
    after();
  });
  platform::SurfaceHandlers on;
  on.size = [](int width, int height) { ChooseSectionResize(width, height); };
  on.paint = [surface] {
    // The background goes first, since erasing after the paint would wipe out the lines.
    ChooseSectionErase(surface->GetDC());
    ChooseSectionPaint();
  };
  on.keyDown = [&](int key) {
    const bool taken = ChooseSectionKeyDown(key);
    after();
    if (taken && !ended) NotifyOutlineFocus(surface->Client());
    return taken;
  };
  on.verticalScroll = [&](int code, std::int16_t thumb) {
    ChooseSectionScroll(code, thumb);
    after();
  };
  on.leftButtonDown = [&](std::uint16_t x, std::uint16_t y) {
    ChooseSectionClick(x, y);
    after();
    if (!ended) NotifyOutlineFocus(surface->Client());
  };
  surface->SetHandlers(std::move(on));

  ChooseSectionInit(&dialog);
  int code = ChooseSectionState.endCode;
  // Init may already have set endCode; the modal loop is then skipped and that code is returned.
  if (code == 0) code = platform::RunModalDialog(dialog);
  ChooseSectionDestroy();
  return code;
}

void InstallQtChooseSection() { SetChooseSectionBox(RunQtChooseSection); }
