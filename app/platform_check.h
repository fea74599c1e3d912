#pragma once
// The reader runs only on the NT family of its platform.

// True on a supported platform. Otherwise tells the user so (no owner, error
// icon) and gives false; the program then ends with code -1.
bool CheckPlatform();
