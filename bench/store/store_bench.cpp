// The start-up load and the exit save over a store file as a user who has
// printed and bookmarked leaves it (about 5 KB), in a fresh folder on the
// disk of the temporary folder ($TMPDIR, else /tmp).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/settings_load_save.h"
#include "platform/base/settings_record.h"
#include "shell/settings_store.h"
#include "platform/store/user_store.h"

namespace {

class ScratchStore {
 public:
  ScratchStore() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/store-bench.XXXXXX";
    folder_ = mkdtemp(pattern.data());
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    FillLikeARealUser();
  }
  ~ScratchStore() { std::filesystem::remove_all(folder_); }

 private:
  static void FillLikeARealUser() {
    ResetSettingsRecord();
    std::memcpy(Settings.fontChoice.face, u"Frank Ruehl CLM", 32);
    std::memcpy(Settings.searchPattern, "abg*d", 6);
    Settings.fontChoice.size = 14;
    Settings.fontChoice.letterBase = 1488;
    Settings.flags = 0xD1140040;
    Settings.currentLesson = 3;
    SaveSettings();
    WriteNumber("LastPosition", 41);
    const std::uint16_t bookmarks[] = {1, 3, 4, 5, 0};
    WriteBytes("Bookmarks", bookmarks, sizeof bookmarks);
    for (const char* name : {"Top", "Left", "Width", "Height"}) WriteNumber(name, 480);
    WriteNumber("showCmd", 1);
    for (const char* name : {"PrintTop", "PrintBottom", "PrintLeft", "PrintRight"}) WriteNumber(name, 1000);
    std::vector<std::uint8_t> devMode(1400);
    for (std::size_t i = 0; i < devMode.size(); ++i) devMode[i] = static_cast<std::uint8_t>(i * 7);
    WriteBytes("DevMode", devMode.data(), static_cast<std::uint32_t>(devMode.size()));
  }

  std::string folder_;
};

void BM_StartUpLoad(benchmark::State& state) {
  ScratchStore store;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(platform::UserStorePath()));
  for (auto _ : state) {
    ResetSettingsRecord();
    LoadSettings();
    benchmark::DoNotOptimize(Settings.flags);
  }
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMicrosecond);

// Every save changes a value, so each one really replaces the file (and
// waits for the disk to hold it).
void BM_ExitSave(benchmark::State& state) {
  ScratchStore store;
  ResetSettingsRecord();
  LoadSettings();
  for (auto _ : state) {
    Settings.currentLesson = static_cast<std::uint16_t>(Settings.currentLesson % 5 + 1);
    SaveSettings();
  }
}
BENCHMARK(BM_ExitSave)->Unit(benchmark::kMicrosecond);

}  // namespace
