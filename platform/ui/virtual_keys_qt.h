#pragma once
// Qt key codes and sequences for the reader's virtual keys.
#include <QKeySequence>

namespace platform {

// The virtual key of a Qt key code, or 0 when the reader has no name for it.
int VirtualKeyFromQt(int qtKey);

// The key sequence of a virtual key with accelerator modifier bits.
QKeySequence KeySequenceOf(int virtualKey, unsigned modifiers);

}  // namespace platform
