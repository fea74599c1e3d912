#pragma once
// The program's own names: the product, its maker, the maker's host and the
// version, and what is made of them (the per-user keys, the web addresses).
// The four names are spelled here and nowhere else; the macros let other
// literals be composed from them at compile time in either character width.
#include <string_view>

#define QM_PRODUCT_NAME "Quenmoor (Hebrew)"
#define QM_MAKER_NAME "Dravenholt"
#define QM_MAKER_HOST "dravenholt.example"
#define QM_PRODUCT_VERSION "1.83g"

inline constexpr std::string_view ProductName = QM_PRODUCT_NAME;  // also the main window's title
inline constexpr std::u16string_view ProductName16 = u"" QM_PRODUCT_NAME;
inline constexpr std::string_view MakerName = QM_MAKER_NAME;
// The command that starts the reader; it also names the channel by which a
// second start hands over to the running copy.
inline constexpr std::string_view CommandName = "quenmoor";

// All settings but one, below the current user.
inline constexpr std::string_view SettingsKey = "Software\\" QM_MAKER_NAME "\\" QM_PRODUCT_NAME;
// The parent of SettingsKey (keys match regardless of case); holds only
// "SurroundingGutter", which the reader reads and never writes.
inline constexpr std::string_view GutterKey = "software\\" QM_MAKER_NAME;

// The maker's home page, which the About box shows and opens.
inline constexpr char16_t HomePageAddress[] = u"https://" QM_MAKER_HOST "/";
// The update request: this prefix, the encoded product id, then the version part.
inline constexpr std::u16string_view UpdateUrlPrefix = u"https://" QM_MAKER_HOST "/cgi-bin/upgrade?p=windows/";
inline constexpr std::u16string_view ProductId = u"" QM_MAKER_NAME "/" QM_PRODUCT_NAME;
inline constexpr std::u16string_view UpdateVersionPart = u"&v=" QM_PRODUCT_VERSION;
// The desktop's name for the program: its desktop entry, icon and metainfo
// (desktop/), the maker's host turned round, then the product.
inline constexpr char DesktopAppId[] = "example.dravenholt.QuenmoorHebrew";
// The caption of the message that refuses an old platform.
inline constexpr std::u16string_view MakerWebName = u"www." QM_MAKER_HOST;
