#pragma once
// The platform a test runs on unless it installs its own: the stand-in
// record of every area (see each area's services.h), so that a test meets
// no real window, message box, font list, clipboard, browser or printer.
namespace platform {

void InstallStandInPlatform();

}  // namespace platform
