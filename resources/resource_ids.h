#pragma once
// Every number by which the program names its resources, commands and
// controls, kept in one place so that the menus, the dialog templates, the
// handlers and the tests cannot drift apart.
#include <cstdint>

// ---- Commands of the menu, the accelerators and the toolbar ----
inline constexpr std::uint16_t CmdAcceleratorQuit = 1;   // Ctrl+Q's accelerator
inline constexpr std::uint16_t CmdChooseArticleAlias = 107;  // the chooser under a second number; nothing sends it
inline constexpr std::uint16_t CmdNextArticle = 109;
inline constexpr std::uint16_t CmdPreviousArticle = 110;
inline constexpr std::uint16_t CmdSearch = 116;
inline constexpr std::uint16_t CmdSearchAgain = 117;
inline constexpr std::uint16_t CmdChooseArticle = 119;
inline constexpr std::uint16_t CmdReverse = 122;
inline constexpr std::uint16_t CmdBookmark = 123;
inline constexpr std::uint16_t CmdCheckForUpdates = 129;
inline constexpr std::uint16_t CmdZoomIn = 140;
inline constexpr std::uint16_t CmdZoomInAlias = 141;  // Ctrl+=, the key that carries '+'; in no menu
inline constexpr std::uint16_t CmdZoomOut = 142;
inline constexpr std::uint16_t CmdActualSize = 143;
inline constexpr std::uint16_t CmdComfortableWidth = 144;
inline constexpr std::uint16_t CmdFullScreen = 145;
inline constexpr std::uint16_t CmdPageDay = 150;
inline constexpr std::uint16_t CmdPageSepia = 151;
inline constexpr std::uint16_t CmdPageNight = 152;
inline constexpr std::uint16_t CmdPageDesktop = 153;  // as the desktop: Night when it prefers dark, else Day
inline constexpr std::uint16_t CmdAbout = 40004;
inline constexpr std::uint16_t CmdExit = 40005;
inline constexpr std::uint16_t CmdFont = 40006;
inline constexpr std::uint16_t CmdCopy = 40007;
inline constexpr std::uint16_t CmdPrint = 40008;
inline constexpr std::uint16_t CmdAppend = 40009;

// ---- Dialog templates ----
inline constexpr std::uint16_t AboutDialogTemplateId = 103;
inline constexpr std::uint16_t FontDialogTemplateId = 105;
inline constexpr std::uint16_t SearchDialogTemplateId = 115;
inline constexpr std::uint16_t ChooseSectionTemplateId = 118;

// ---- Controls, by dialog ----
// Choose Font. 1003 (letter base 97) is named by the dialog's logic but is
// not in the template: every action on it does nothing.
inline constexpr int FaceListId = 1001;
inline constexpr int SampleFieldId = 1002;
inline constexpr int Base97ButtonId = 1003;
inline constexpr int Base224ButtonId = 1004;
inline constexpr int Base1488ButtonId = 1005;
inline constexpr int SizeListId = 1006;
// About: the link to the maker's home page.
inline constexpr int LinkButtonId = 1025;
// Search: the pattern field.
inline constexpr int SearchFieldId = 1013;

// ---- Control classes of the program's own, named in dialog templates ----
inline constexpr char SearchFieldClass[] = "HebrewEdit";          // the search pattern's field
inline constexpr char KeyboardPictureClass[] = "KeyboardPicture";  // a picture that reports its clicks

// ---- Pictures ----
inline constexpr std::uint16_t IconMainId = 101;          // the program's icon, 32 x 32
inline constexpr std::uint16_t AboutPictureId = 113;      // beside the About box's title, 29 x 21, two colours
inline constexpr std::uint16_t ToolbarBitmapId = 114;     // six 16 x 16 toolbar images side by side
inline constexpr std::uint16_t KeyboardPictureId = 119;   // the search dialog's keyboard, 154 x 95
inline constexpr std::uint16_t OutlineClosedGlyphId = 201;  // outline glyphs, 9 x 9: a closed heading,
inline constexpr std::uint16_t OutlineOpenGlyphId = 202;    // an open heading,
inline constexpr std::uint16_t OutlinePageGlyphId = 203;    // a lesson

// ---- Content blobs ----
// Content number n is the block with resource id n + 1000 (mod 65536): the
// lessons 1..LessonCount at 1001..1005, the table of contents at 32767.
inline constexpr int LessonCount = 5;
inline constexpr int ContentIndexNumber = 31767;
constexpr std::uint16_t ContentResourceId(int n) { return static_cast<std::uint16_t>(n + 1000); }
static_assert(ContentResourceId(1) == 1001 && ContentResourceId(LessonCount) == 1005 &&
              ContentResourceId(ContentIndexNumber) == 32767);
