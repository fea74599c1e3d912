#pragma once
// Message boxes shown with QMessageBox, installed by the reader at start.
namespace platform {

void InstallQtMessageBox();

}  // namespace platform
