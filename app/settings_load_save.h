#pragma once
// TEMPORARY stand-in until the per-user store lands.
void LoadSettings();
void SaveSettings();
