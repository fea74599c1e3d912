#include "platform/print/services.h"

namespace platform {
namespace {
// The page setup's answer when there is no printer to set up.
constexpr unsigned NoDefaultPrinter = 0x1008;
}  // namespace

template <>
print::Services StandInServices<print::Services>() {
  return {[](PageSetupData&) { return PageSetupAnswer{false, NoDefaultPrinter}; },
          [](const void*, std::size_t) -> DeviceContext* { return nullptr; }};
}

}  // namespace platform
