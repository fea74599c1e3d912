// The start-up load and the exit save over a store file as a user who has
// printed and bookmarked leaves it (about 5 KB), and over one with a large
// value beside (the largest kept, or a damaged one of megabytes), in a fresh
// folder on the disk of the temporary folder ($TMPDIR, else /tmp).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/settings_load_save.h"
#include "platform/base/heap.h"
#include "shell/settings_record.h"
#include "shell/settings_store.h"
#include "platform/store/user_store.h"
#include "platform/store/user_store_file.h"

namespace {

class ScratchStore {
 public:
  // largeValue: the byte count of a "Bookmarks" value put in its place by
  // hand, as a damaged file holds it (0: none).
  explicit ScratchStore(std::size_t largeValue = 0) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/store-bench.XXXXXX";
    folder_ = mkdtemp(pattern.data());
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    FillLikeARealUser();
    if (largeValue != 0) PutLargeValue(largeValue);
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

  static void PutLargeValue(std::size_t bytes) {
    platform::StoreDocument big;
    big.keys.push_back({"Software\\Dravenholt\\Quenmoor (Hebrew)", {{"Bookmarks", {platform::REG_BINARY, {}}}}});
    big.keys[0].entries[0].value.data.assign(bytes, 0x5A);
    const std::string path = platform::UserStorePath();
    std::string file;
    {
      std::ifstream in(path, std::ios::binary);
      file.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The value goes at the end of the last key, the settings key.
    const std::string wrapped = platform::FormatStoreText(big);
    file += wrapped.substr(wrapped.find("\"Bookmarks\""));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
  }

  std::string folder_;
};

// Sizes: the largest value kept, and damaged ones of 1 and 4 MB.
void LargeValueSizes(benchmark::internal::Benchmark* b) {
  b->Arg(static_cast<std::int64_t>(platform::LargestStoreValue))->Arg(1 << 20)->Arg(4 << 20);
}

// The start as it reads the store: the settings, the window's placement
// and the printer settings.
void BM_StartUpLoadWithLargeValue(benchmark::State& state) {
  ScratchStore store(static_cast<std::size_t>(state.range(0)));
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(platform::UserStorePath()));
  for (auto _ : state) {
    ResetSettingsRecord();
    LoadSettings();
    for (const char* name : {"Top", "Left", "Width", "Height", "showCmd"}) {
      benchmark::DoNotOptimize(ReadNumber(SettingsKey, name, 0));
    }
    platform::FreeBytes(ReadBytes("DevMode"));
  }
}
BENCHMARK(BM_StartUpLoadWithLargeValue)->Apply(LargeValueSizes)->Unit(benchmark::kMillisecond);

// The exit: placement, settings and bookmarks in one batch.
void BM_ExitSaveWithLargeValue(benchmark::State& state) {
  ScratchStore store(static_cast<std::size_t>(state.range(0)));
  ResetSettingsRecord();
  LoadSettings();
  for (auto _ : state) {
    Settings.currentLesson = static_cast<std::uint16_t>(Settings.currentLesson % 5 + 1);
    platform::BeginUserStoreBatch();
    for (const char* name : {"Top", "Left", "Width", "Height", "showCmd"}) WriteNumber(name, 300);
    SaveSettings();
    WriteBytes("Bookmarks", "\1\0\0\0", 4);
    platform::EndUserStoreBatch();
  }
}
BENCHMARK(BM_ExitSaveWithLargeValue)->Apply(LargeValueSizes)->Unit(benchmark::kMillisecond);

// Parsing alone: one wrapped hex value of the given size.
void BM_ParseWrappedHexValue(benchmark::State& state) {
  platform::StoreDocument big;
  big.keys.push_back({"Software", {{"Big", {platform::REG_BINARY, {}}}}});
  big.keys[0].entries[0].value.data.assign(static_cast<std::size_t>(state.range(0)), 0xA5);
  const std::string text = platform::FormatStoreText(big);
  for (auto _ : state) benchmark::DoNotOptimize(platform::ParseStoreText(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseWrappedHexValue)->Apply(LargeValueSizes)->Unit(benchmark::kMillisecond);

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
