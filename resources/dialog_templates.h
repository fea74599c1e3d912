#pragma once
// The dialog templates of the program, by resource id.
#include <cstdint>

#include "platform/dialog_template.h"

inline constexpr std::uint16_t AboutDialogTemplateId = 103;
inline constexpr std::uint16_t FontDialogTemplateId = 105;
inline constexpr std::uint16_t SearchDialogTemplateId = 115;

// The maker's home page: the About dialog's link shows it and opens it.
inline constexpr char16_t HomePageAddress[] = u"https://dravenholt.example/";

// The template with this id, or none.
const platform::DialogTemplate* FindDialogTemplate(std::uint16_t id);
