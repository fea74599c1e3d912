/*
 * Holds the program's four dialogs as constant tables and finds one by its id. Each dialog joins a
 * window style, a size, a title and an array of controls, whose rectangles are x, y, width and
 * height within the dialog. The styles are put together from named flags and checked against their
 * full numeric values while compiling, so a changed flag stops the build instead of altering a
 * dialog unnoticed.
 */
#include "resources/dialog_templates.h"

#include <array>

#include "platform/ui/message_box.h"
#include "resources/product_names.h"

using namespace platform;

namespace {

constexpr std::uint32_t DialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT;
static_assert(DialogStyle == 0x90C80840);
// Only the chooser adds this flag; it turns the C8 byte of the common style into CC.
static_assert((DialogStyle | WS_THICKFRAME) == 0x90CC0840);

// Shared by both lists of Choose Font. The face list adds LBS_SORT; the size list does not,
// because sorting as text would put "10" before "8".
constexpr std::uint32_t ListStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY |
    LBS_NOINTEGRALHEIGHT;
// The radio buttons carry neither WS_TABSTOP nor WS_GROUP, so by the classic dialog rules they
// belong to the group that the size list opened, and the pair switches as one.
constexpr std::uint32_t RadioStyle = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr std::uint32_t PushStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
static_assert((ListStyle | LBS_SORT) == 0x50A30103 && ListStyle == 0x50A30101);
static_assert(RadioStyle == 0x50000009 && PushStyle == 0x50010000);

// Choose Font: faces, sizes, the sample and the two letter-base buttons.
constexpr std::array FontControls{
    ControlTemplate{FaceListId, ControlClass::ListBox, u"", ListStyle | LBS_SORT, {7, 7, 107, 94}, 0},
    ControlTemplate{SizeListId, ControlClass::ListBox, u"", ListStyle, {120, 44, 25, 56}, 0},
    ControlTemplate{SampleFieldId, ControlClass::Edit, u"",
                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_MULTILINE |
                        ES_AUTOVSCROLL,
                    {7, 106, 138, 50}, 0},
    ControlTemplate{Base224ButtonId, ControlClass::Button, u"224", RadioStyle, {116, 19, 29, 10}, 0},
    ControlTemplate{Base1488ButtonId, ControlClass::Button, u"5D0", RadioStyle, {116, 31, 29, 10}, 0},
    ControlTemplate{IDOK, ControlClass::Button, u"OK", PushStyle, {7, 156, 50, 14}, 0},
    ControlTemplate{IDCANCEL, ControlClass::Button, u"Cancel", PushStyle, {95, 156, 50, 14}, 0},
};

// About: title, picture, version, one more line and the link to the home page.
constexpr std::array AboutControls{
    ControlTemplate{-1, ControlClass::Static, ProductName16.data(),
                    WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX, {7, 7, 81, 8}, 0},
    ControlTemplate{-1, ControlClass::Static, u"", WS_CHILD | WS_VISIBLE | SS_BITMAP,
                    {88, 7, 47, 20}, AboutPictureId},
    ControlTemplate{-1, ControlClass::Static, u"Version " QM_PRODUCT_VERSION, WS_CHILD | WS_VISIBLE | WS_GROUP,
                    {7, 24, 45, 8}, 0},
    ControlTemplate{-1, ControlClass::Static, u"Five Hebrew lessons",
                    WS_CHILD | WS_VISIBLE | WS_GROUP, {7, 41, 80, 8}, 0},
    ControlTemplate{LinkButtonId, ControlClass::Button, HomePageAddress,
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, {7, 58, 100, 8}, 0},
};

// Search: a title, the pattern's field and the keyboard picture, both of the
// program's own classes (the search registers them).
constexpr std::uint32_t SearchDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// Unlike DialogStyle this has DS_MODALFRAME (0x80) where the others have DS_CENTER (0x800).
static_assert(SearchDialogStyle == 0x90C800C0);
// A Custom control is told apart by the class name in its last field, which the other classes
// leave out. The title and the picture share the id -1, so neither can be found by id; the pattern
// field has its own.
constexpr std::array SearchControls{
    ControlTemplate{-1, ControlClass::Static, u"Search",
                    WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER | SS_NOPREFIX, {7, 7, 272, 8}, 0},
    ControlTemplate{SearchFieldId, ControlClass::Custom, u"",
                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL,
                    {7, 21, 272, 43}, 0, SearchFieldClass},
    ControlTemplate{-1, ControlClass::Custom, u"", WS_CHILD | WS_VISIBLE | SS_BITMAP, {104, 71, 154, 95},
                    KeyboardPictureId, KeyboardPictureClass},
};
// The low half of a style is read according to the control's class: 0x80 is SS_NOPREFIX in this
// static text but ES_AUTOHSCROLL in the field checked next. Flags of one class must not be carried
// over to another.
static_assert((WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER | SS_NOPREFIX) == 0x50020081);
static_assert((WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL) == 0x50810082);

// The sizes have to agree with the control arrays. Choose Font is 152 wide because its Cancel
// button ends at 95 + 50 = 145 and a margin of 7 follows; Search is 286 wide from 7 + 272 + 7.
// Moving a control to the edge means changing the size here too.
constexpr std::array Templates{
    DialogTemplate{AboutDialogTemplateId, DialogStyle, WS_EX_TOOLWINDOW, 140, 85,
                   ProductName16.data(), AboutControls},
    DialogTemplate{FontDialogTemplateId, DialogStyle, WS_EX_TOOLWINDOW, 152, 177, u"Choose Font",
                   FontControls},
    // The chooser: resizable, no controls; its client area is the outline.
    DialogTemplate{ChooseSectionTemplateId, DialogStyle | WS_THICKFRAME, 0x80000000, 320, 320, u"Choose Section", {},
                   DialogClient::Surface},
    DialogTemplate{SearchDialogTemplateId, SearchDialogStyle, 0, 286, 136, ProductName16.data(),
                   SearchControls},
};

}  // namespace

// The first match wins, so ids must be unique, while the order of the table is free. The pointer
// leads into the constant table: it stays valid for the whole run and must not be deleted. An
// unknown id gives null.
const DialogTemplate* FindDialogTemplate(std::uint16_t id) {
  for (const DialogTemplate& t : Templates) {
    if (t.id == id) return &t;
  }
  return nullptr;
}
