/*
 * Keeps numbers in a map that lives as long as the process and copies Settings fields to and from
 * it. The key is ignored on reading, so a name means the same number under every key.
 */
#include <map>
#include <string>
#include "app/settings_store.h"
#include "app/settings_load_save.h"
#include "app/alloc_or_abort.h"
#include "app/settings_record.h"
#include "view/reading_view.h"
#include "app/flags.h"
namespace { std::map<std::string, std::int32_t>& Values() { static std::map<std::string, std::int32_t> v; return v; } }
std::int32_t ReadNumber(std::string_view, std::string_view name, std::int32_t d) { auto it = Values().find(std::string(name)); return it == Values().end() ? d : it->second; }
// Stored signed; LoadSettings casts the flags back, so a set top bit survives the round trip.
bool WriteNumber(std::string_view name, std::uint32_t value) { Values()[std::string(name)] = static_cast<std::int32_t>(value); return true; }
void LoadSettings() {
  Settings.fontChoice.letterBase = ReadNumber(SettingsKey, "FontAsciiBase", 1488);
  Settings.lastPosition = static_cast<std::uint16_t>(ReadNumber(SettingsKey, "LastPosition", 0));
  Settings.flags = static_cast<std::uint32_t>(ReadNumber(SettingsKey, "Flags", static_cast<std::int32_t>(DefaultFlags)));
  Settings.currentLesson = static_cast<std::uint16_t>(ReadNumber(SettingsKey, "Lesson", 0));
}
// Without a view the stored position stays as it was, and lesson 0 is not written, so the earlier
// lesson stays too.
void SaveSettings() {
  if (Settings.mainView) WriteNumber("LastPosition", Settings.mainView->topLine);
  WriteNumber("Flags", Settings.flags);
  if (Settings.currentLesson) WriteNumber("Lesson", Settings.currentLesson);
}
ShutdownRoutine SetShutdownRoutine(ShutdownRoutine) { return nullptr; }
