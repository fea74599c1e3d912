#pragma once
// Replaces one of the program's hooks (message boxes, modal dialogs, the
// font catalogue, the URL opener, the command observer, allocation
// failures, the resource table ...) for the life of a scope, and puts back
// whatever was there before, also when an assertion leaves the test early.
// Every setter it takes answers the hook it replaced.
//
//   ScopedHook boxes(platform::SetMessageBoxHook, [](const auto&) { return platform::IDOK; });
#include <type_traits>
#include <utility>

template <typename Hook>
class ScopedHook {
 public:
  using Setter = Hook (*)(Hook);

  ScopedHook(Setter set, std::type_identity_t<Hook> hook) : set_(set), previous_(set(std::move(hook))) {}
  ~ScopedHook() { set_(std::move(previous_)); }
  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;

  // Puts in another hook; the one from before the scope still comes back.
  void Replace(Hook hook) { set_(std::move(hook)); }

 private:
  Setter set_;
  Hook previous_;
};
