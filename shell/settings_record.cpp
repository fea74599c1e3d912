/*
 * Defines the shared record and clears it bytewise, so its members must stay plain data.
 */
#include "shell/settings_record.h"

#include <cstring>

SettingsRecord Settings;

void ResetSettingsRecord() { std::memset(&Settings, 0, sizeof Settings); }
