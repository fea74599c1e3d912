/*
 * Supplies draw services that list no faces and name no default.
 */
#include "platform/draw/services.h"

namespace platform {

template <>
draw::Services StandInServices<draw::Services>() {
  return {[] { return std::vector<FontFace>{}; }, [] { return std::u16string(); }};
}

}  // namespace platform
