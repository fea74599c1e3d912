#pragma once
// Virtual key numbers, with their classic values, for the keys the reader
// looks at. The Qt side maps its key codes onto these.
namespace platform {

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;   // Page Up
inline constexpr int VK_NEXT = 0x22;    // Page Down
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_PLUS = 0x6B;    // '+', on the main keys or the keypad
inline constexpr int VK_MINUS = 0x6D;   // '-', on the main keys or the keypad
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_EQUAL = 0xBB;   // the '=' key, which carries '+' on many layouts
// Letter keys are their upper-case ASCII code ('A' .. 'Z'), digit keys theirs ('0' .. '9').

// Modifier bits of an accelerator.
inline constexpr unsigned ModControl = 0x1;
inline constexpr unsigned ModAlt = 0x2;
inline constexpr unsigned ModShift = 0x4;

}  // namespace platform
