#pragma once
// The reader's platform: Qt's services for every area, installed together.
namespace platform {

// Puts the Qt records of the ui, draw, system and print services in force
// and starts feeding the key state from Qt's key events. Needs the
// application object; called once at start.
void InstallQtPlatform();

}  // namespace platform
