#include "app/menu_table.h"

#include "resources/resource_ids.h"
#include "platform/ui/virtual_keys.h"

namespace {

using platform::ModAlt;
using platform::ModControl;

constexpr MenuItem FileItems[] = {
    {u"&About", nullptr, CmdAbout},
    {u"Check For &Updates", nullptr, CmdCheckForUpdates},
    {u"&Choose Article", u"Ctrl+D", CmdChooseArticle},
    {nullptr, nullptr, 0},
    {u"F&ont", u"Ctrl+F", CmdFont},
    {u"Re&verse", nullptr, CmdReverse},
    {nullptr, nullptr, 0},
    {u"&Copy", u"Ctrl+C", CmdCopy},
    {u"&Append to ClipBoard", u"Ctrl+E", CmdAppend},
    {u"&Print", u"Ctrl+P", CmdPrint},
    {u"E&xit", u"Ctrl+Q", CmdExit},
};

constexpr MenuItem GoItems[] = {
    {u"&Index", u"Ctrl+D", CmdChooseArticle},
    {u"&Bookmark", nullptr, CmdBookmark},
    {u"&Previous Article", nullptr, CmdPreviousArticle},
    {u"&Next Article", nullptr, CmdNextArticle},
    {nullptr, nullptr, 0},
    {u"&Search", u"Alt+F3", CmdSearch},
    {u"Search A&gain", u"F3", CmdSearchAgain},
};

constexpr DropDownMenu Menus[] = {
    {u"&File", FileItems},
    {u"&Go", GoItems},
};

constexpr Accelerator Accelerators[] = {
    {'F', ModControl, CmdFont},
    {platform::VK_F3, ModAlt, CmdSearch},
    {platform::VK_F3, 0, CmdSearchAgain},
    {'P', ModControl, CmdPrint},
    {'C', ModControl, CmdCopy},
    {'E', ModControl, CmdAppend},
    {'D', ModControl, CmdChooseArticle},
    {'Q', ModControl, CmdAcceleratorQuit},
    {'N', ModControl, CmdNextArticle},
    {'W', ModControl, CmdSearch},
    {'A', ModControl, CmdSearchAgain},
};

constexpr ToolbarButton Buttons[] = {
    {0, CmdPreviousArticle}, {1, CmdChooseArticle}, {2, CmdNextArticle},
    {3, CmdFont},            {4, CmdSearch},        {5, CmdSearchAgain},
};

}  // namespace

std::span<const DropDownMenu> MainMenu() { return Menus; }
std::span<const Accelerator> MainAccelerators() { return Accelerators; }
std::span<const ToolbarButton> MainToolbarButtons() { return Buttons; }

const char16_t* MenuLabelOf(std::uint16_t command) {
  for (const DropDownMenu& menu : Menus) {
    for (const MenuItem& item : menu.items) {
      if (item.command == command) return item.label;
    }
  }
  return nullptr;
}
