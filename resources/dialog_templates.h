#pragma once
// The dialog templates of the program, by resource id.
#include <cstdint>

#include "platform/ui/dialog_template.h"
#include "resources/resource_ids.h"

// The template with this id, or none.
const platform::DialogTemplate* FindDialogTemplate(std::uint16_t id);
