#pragma once
// An opaque window handle: what the core passes around as "owner" or "main
// window" without knowing the toolkit. Over Qt it is a QWidget*.
namespace platform {
using WindowHandle = void*;
}  // namespace platform
