/*
 * Gives the commands 16-bit numbers, the width DispatchCommand keeps of a command word. Numbers
 * used in the table must differ, because FindCommand stops at the first row that has the number
 * and a second row with it would not be reached.
 */
#pragma once
// Command numbers of the menu, the accelerators and the toolbar.
#include <cstdint>

inline constexpr std::uint16_t CmdAcceleratorQuit = 1;   // Ctrl+Q's accelerator
inline constexpr std::uint16_t CmdChooseUnused = 107;    // the chooser; nothing sends it
inline constexpr std::uint16_t CmdNextArticle = 109;
inline constexpr std::uint16_t CmdPreviousArticle = 110;
inline constexpr std::uint16_t CmdSearch = 116;
inline constexpr std::uint16_t CmdSearchAgain = 117;
inline constexpr std::uint16_t CmdChooseArticle = 119;
inline constexpr std::uint16_t CmdReverse = 122;
inline constexpr std::uint16_t CmdBookmark = 123;
inline constexpr std::uint16_t CmdCheckForUpdates = 129;
inline constexpr std::uint16_t CmdAbout = 40004;
inline constexpr std::uint16_t CmdExit = 40005;
inline constexpr std::uint16_t CmdFont = 40006;
inline constexpr std::uint16_t CmdCopy = 40007;
inline constexpr std::uint16_t CmdPrint = 40008;
inline constexpr std::uint16_t CmdAppend = 40009;
