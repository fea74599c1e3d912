#pragma once
// The draw services over Qt: the faces of the toolkit's font database, and
// its default face that covers Hebrew.
#include "platform/draw/services.h"

namespace platform::draw {

Services QtServices();

}  // namespace platform::draw
