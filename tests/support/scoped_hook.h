#pragma once
// Replaces one of the program's hooks for the life of a scope, and puts back
// whatever was there before, also when an assertion leaves the test early.
// It takes one of three things:
//   - a member of a platform area's services record: that member of the
//     record in force is replaced;
//     ScopedHook boxes(&platform::ui::Services::messageBox, [](const auto&) { return platform::IDOK; });
//   - a whole services record, put in force;
//     ScopedHook windows(platform::StandInServices<platform::ui::Services>());
//   - a setter that answers the hook it replaced (the modal dialog observer,
//     allocation failures, the resource table, the command observer ...).
//     ScopedHook noMemory(platform::SetAllocFailureHook, [](std::size_t) { return true; });
#include <type_traits>
#include <utility>

#include "platform/base/services.h"

template <typename Hook>
class ScopedHook {
 public:
  using Setter = Hook (*)(Hook);

  ScopedHook(Setter set, std::type_identity_t<Hook> hook) : set_(set), previous_(set(std::move(hook))) {}

  template <typename Record>
  ScopedHook(Hook Record::*member, std::type_identity_t<Hook> hook)
      : slot_(&(platform::ServicesInForce<Record>().*member)), previous_(std::exchange(*slot_, std::move(hook))) {}

  explicit ScopedHook(Hook record)
      : slot_(&platform::ServicesInForce<Hook>()), previous_(std::exchange(*slot_, std::move(record))) {}

  ~ScopedHook() { Put(std::move(previous_)); }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

  // Puts in another hook; the one from before the scope still comes back.
  void Replace(Hook hook) { Put(std::move(hook)); }

 private:
  void Put(Hook hook) {
    if (slot_) {
      *slot_ = std::move(hook);
    } else {
      set_(std::move(hook));
    }
  }

  Setter set_ = nullptr;
  Hook* slot_ = nullptr;
  Hook previous_;
};
