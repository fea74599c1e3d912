// Any bytes as the store's file: parsing never fails, keeps no value larger
// than the largest the store takes, and what it read is written out in a
// form that reads back to the same document, whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/store/user_store_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::StoreDocument first = platform::ParseStoreText(text);
  const std::string written = platform::FormatStoreText(first);
  const platform::StoreDocument second = platform::ParseStoreText(written);
  if (second.unreadableLines != 0 || platform::FormatStoreText(second) != written) __builtin_trap();
  for (const platform::StoreKey& key : first.keys) {
    for (const platform::StoreEntry& entry : key.entries) {
      if (entry.value.data.size() > platform::LargestStoreValue) __builtin_trap();
      const platform::StoreValue* again = platform::FindStoreValue(second, key.path, entry.name);
      if (again == nullptr || !(*again == entry.value)) __builtin_trap();
    }
  }
  return 0;
}
