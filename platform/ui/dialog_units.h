#pragma once
// Dialog units to pixels, as the classic dialog manager converts them: a
// horizontal unit is a quarter of the dialog font's average character width,
// a vertical unit an eighth of its character height.
namespace platform {

struct DialogBaseUnits {
  int cx;  // average character width in pixels
  int cy;  // character height (ascent + descent) in pixels
};

struct DialogRect {
  int x;
  int y;
  int cx;
  int cy;
};

// Each value scaled and rounded half away from zero, as MulDiv does.
DialogRect MapDialogRect(DialogRect units, DialogBaseUnits base);

// The base units of the font every dialog uses (Qt half). The classic
// dialogs ask for 8-point "MS Sans Serif"; we use the application's default
// font instead, so dialogs follow the desktop's font and scale with it.
DialogBaseUnits DialogFontBaseUnits();

}  // namespace platform
