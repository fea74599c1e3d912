/*
 * Translates keys both ways through one table searched in order, with letters worked out by offset
 * because both numberings run from A to Z without a gap.
 */
#include "platform/ui/virtual_keys_qt.h"

#include "platform/ui/virtual_keys.h"

namespace platform {
namespace {

struct KeyPair {
  int virtualKey;
  Qt::Key qtKey;
};

// Order matters where a virtual key appears twice: Return and Enter both give VK_RETURN, but
// KeySequenceOf stops at the first match and so yields Key_Return.
constexpr KeyPair Keys[] = {
    {VK_RETURN, Qt::Key_Return}, {VK_RETURN, Qt::Key_Enter}, {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown}, {VK_END, Qt::Key_End},      {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},     {VK_UP, Qt::Key_Up},        {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},     {VK_F1, Qt::Key_F1},        {VK_F3, Qt::Key_F3},
    {VK_SPACE, Qt::Key_Space},   {VK_PLUS, Qt::Key_Plus},     {VK_MINUS, Qt::Key_Minus},
    {VK_EQUAL, Qt::Key_Equal},   {VK_F11, Qt::Key_F11},
};

}  // namespace

int VirtualKeyFromQt(int qtKey) {
  for (const KeyPair& pair : Keys) {
    if (pair.qtKey == qtKey) return pair.virtualKey;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  return 0;
}

QKeySequence KeySequenceOf(int virtualKey, unsigned modifiers) {
  int key = 0;
  for (const KeyPair& pair : Keys) {
    if (pair.virtualKey == virtualKey) {
      key = pair.qtKey;
      break;
    }
  }
  // No table entry lies in the letter or digit ranges, so a match above is not overridden. For
  // example, 'C' is 'A' + 2 and becomes Key_A + 2, Key_C.
  if (virtualKey >= 'A' && virtualKey <= 'Z') key = Qt::Key_A + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') key = Qt::Key_0 + (virtualKey - '0');
  Qt::KeyboardModifiers mods;
  if (modifiers & ModControl) mods |= Qt::ControlModifier;
  if (modifiers & ModAlt) mods |= Qt::AltModifier;
  if (modifiers & ModShift) mods |= Qt::ShiftModifier;
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

}  // namespace platform
