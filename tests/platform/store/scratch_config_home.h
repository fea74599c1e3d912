#pragma once
// A fresh, empty configuration folder for one test, so that cases running
// side by side never share a store file. Removed again afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/store/user_store.h"

class ScratchConfigHome {
 public:
  ScratchConfigHome() {
    const char* base = std::getenv("QM_TEST_TMP");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/store.XXXXXX";
    folder_ = mkdtemp(pattern.data());
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  ~ScratchConfigHome() {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
    if (saved_.empty()) {
      unsetenv("XDG_CONFIG_HOME");
    } else {
      setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    }
  }
  ScratchConfigHome(const ScratchConfigHome&) = delete;
  ScratchConfigHome& operator=(const ScratchConfigHome&) = delete;

  const std::string& Folder() const { return folder_; }
  static std::string StoreFile() { return platform::UserStorePath(); }
  static std::string StoreFolder() { return std::filesystem::path(StoreFile()).parent_path(); }

  // Puts text in place as the store's file.
  static void PutStoreFile(std::string_view text) {
    std::filesystem::create_directories(StoreFolder());
    std::ofstream(StoreFile(), std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // The store's file as it is now ("" when missing).
  static std::string StoreFileText() {
    std::ifstream in(StoreFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string folder_;
  std::string saved_;
};
