/*
 * Binds command numbers to the functions that do their work, together with menu text, shortcuts
 * and check marks, in one constant table. Small local functions adapt work such as choosing a page
 * scheme, which needs a further argument, to handlers that take just the window. MainCommands
 * lends the rows out for reading and InstallCommandHandlers gives the same rows to the shell, so
 * both work from one set. OpenMainWindow installs them before it loads the settings and makes the
 * window.
 */
#include "app/command_table.h"

#include "dialogs/dialog_boxes.h"
#include "dialogs/open_url.h"
#include "dialogs/zoom.h"
#include "index/index_commands.h"
#include "output/clipboard_export.h"
#include "output/print_lesson.h"
#include "shell/settings_record.h"
#include "platform/ui/virtual_keys.h"
#include "platform/ui/window_ops.h"
#include "resources/resource_ids.h"
#include "search/find_next.h"
#include "search/search_dialog.h"
#include "shell/menu_checks.h"
#include "shell/navigation.h"
#include "shell/page_scheme.h"
#include "view/paint_view.h"

namespace {

// The toggle comes before the paint, so that the page is drawn in the new state. The paint goes to
// the main view in Settings, not to the window passed in.
void ToggleReverse(platform::WindowHandle window) {
  UpdateReverseCheck(window, CheckMode::Toggle);
  PaintView(Settings.mainView, PaintBackground::Clear);
}

// Asks for no paint of its own, unlike ToggleReverse.
void ToggleComfortableWidth(platform::WindowHandle window) { UpdateComfortableWidthCheck(window, CheckMode::Toggle); }

// The check mark is the state asked for; the window hides and shows its
// bars as its state changes.
void ToggleFullScreen(platform::WindowHandle window) {
  // SetMenuCheck's result decides the direction: nonzero enters full screen, zero leaves it.
  // MainWindowQt sets the mark again from the window's real state when that changes.
  platform::SetFullScreen(window, SetMenuCheck(platform::GetMenu(window), CheckMode::Toggle, CmdFullScreen, 0) != 0);
}

// The page colours: one item each, checked like radio buttons.
void PageDay(platform::WindowHandle window) { ChoosePageScheme(window, PageScheme::Day); }
void PageSepia(platform::WindowHandle window) { ChoosePageScheme(window, PageScheme::Sepia); }
void PageNight(platform::WindowHandle window) { ChoosePageScheme(window, PageScheme::Night); }
void PageDesktop(platform::WindowHandle window) { ChoosePageScheme(window, PageScheme::Desktop); }

// Exit, and Ctrl+Q, which the menu shows beside Exit.
void EndProgram(platform::WindowHandle window) { platform::DestroyWindow(window); }

// These helpers are constexpr so that the table below can be a compile-time constant.
constexpr Shortcut Ctrl(int key) { return {key, platform::ModControl}; }
constexpr Shortcut Alt(int key) { return {key, platform::ModAlt}; }
constexpr Shortcut Plain(int key) { return {key, 0}; }
// An empty shortcut, needed as a filler: the columns are positional, so a row that sets only the
// check mark must still fill both shortcut columns.
constexpr Shortcut None{};
constexpr bool Checked = true;
constexpr int F3 = platform::VK_F3;
constexpr int Plus = platform::VK_PLUS;
constexpr int Minus = platform::VK_MINUS;
constexpr int F11 = platform::VK_F11;

// A row may stop early, and the columns it leaves out take Command's defaults. The Search row, for
// example, has Alt+F3 as its shortcut and Ctrl+W as a second binding. A row without menu text
// still gives its number a handler, as the alias rows do. CmdAcceleratorQuit needs its own row
// because Ctrl+Q sends that number instead of CmdExit.
constexpr Command Commands[] = {
    // command             work                   menu text                shortcut     also bound  check
    {CmdAbout,              ShowAbout,             u"&About"},
    {CmdCheckForUpdates,    CheckForUpdates,       u"Check For &Updates"},
    {CmdChooseArticle,      ChooseArticle,         u"&Choose Article",      Ctrl('D')},
    {CmdChooseArticleAlias, ChooseArticle},
    {CmdFont,               ChooseFont,            u"F&ont",                Ctrl('F')},
    {CmdReverse,            ToggleReverse,         u"Re&verse",             None,        None,       Checked},
    {CmdCopy,               CopyLesson,            u"&Copy",                Ctrl('C')},
    {CmdAppend,             AppendLesson,          u"&Append to ClipBoard", Ctrl('E')},
    {CmdPrint,              PrintMainLesson,       u"&Print",               Ctrl('P')},
    // Ctrl+Q, shown beside Exit, sends a number of its own that ends the program too.
    {.id = CmdExit, .handler = EndProgram, .menuText = u"E&xit", .shortcut = Ctrl('Q'),
     .shortcutSends = CmdAcceleratorQuit},
    {CmdAcceleratorQuit,    EndProgram},
    {CmdBookmark,           BookmarkCurrentLesson, u"&Bookmark",            None,        None,       Checked},
    {CmdPreviousArticle,    PreviousLesson,        u"&Previous Article"},
    {CmdNextArticle,        NextLesson,            u"&Next Article",        None,        Ctrl('N')},
    {CmdSearch,             ShowSearchDialog,      u"&Search",              Alt(F3),     Ctrl('W')},
    {CmdSearchAgain,        SearchAgain,           u"Search A&gain",        Plain(F3),   Ctrl('A')},
    {CmdZoomIn,             ZoomIn,                u"Zoom &In",             Ctrl(Plus)},
    // Ctrl+=, the key that carries '+' without Shift on many layouts.
    {CmdZoomInAlias,        ZoomIn,                nullptr,                 Ctrl(platform::VK_EQUAL)},
    {CmdZoomOut,            ZoomOut,               u"Zoom &Out",            Ctrl(Minus)},
    {CmdActualSize,         ActualSize,            u"&Actual Size",         Ctrl('0')},
    {CmdComfortableWidth,   ToggleComfortableWidth, u"&Comfortable Width",  None,        None,       Checked},
    {CmdPageDay,            PageDay,               u"&Day",                 None,        None,       Checked},
    {CmdPageSepia,          PageSepia,             u"&Sepia",               None,        None,       Checked},
    {CmdPageNight,          PageNight,             u"&Night",               None,        None,       Checked},
    {CmdPageDesktop,        PageDesktop,           u"As the Des&ktop",      None,        None,       Checked},
    {CmdFullScreen,         ToggleFullScreen,      u"&Full Screen",         Plain(F11),  None,       Checked},
};

}  // namespace

// The span views the table itself, which has static storage, so it stays valid for the whole run.
std::span<const Command> MainCommands() { return Commands; }

void InstallCommandHandlers() {
  SetCommandTable(Commands);
  InstallBookmarkHooks();
}
