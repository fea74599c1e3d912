#pragma once
// Made-up text in the letter code that looks like a lesson body: words of
// Hebrew letters (final forms only at word ends), spaces, commas and full
// stops. Deterministic for a seed. Shared by tests and benchmarks.
#include <cstdint>
#include <random>
#include <vector>

inline std::vector<std::uint8_t> HebrewLikeText(std::size_t size, unsigned seed = 1) {
  // Letter codes 97..123; the final forms are 107, 109, 111, 116, 118.
  static const std::uint8_t common[] = {97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 108, 110,
                                        112, 113, 114, 115, 117, 119, 120, 121, 122, 123,
                                        101, 102, 106, 108, 110, 121, 122, 97};
  static const std::uint8_t finals[] = {107, 109, 111, 116, 118};
  std::mt19937 random(seed);
  std::vector<std::uint8_t> text;
  text.reserve(size);
  // A small vocabulary, so words repeat the way they do in prose.
  std::vector<std::vector<std::uint8_t>> words(400);
  for (auto& w : words) {
    const std::size_t length = 2 + random() % 6;
    for (std::size_t i = 0; i < length; ++i) w.push_back(common[random() % sizeof common]);
    if (random() % 4 == 0) w.back() = finals[random() % sizeof finals];
  }
  while (text.size() < size) {
    const auto& w = words[(random() % words.size() + random() % 40) % words.size()];
    text.insert(text.end(), w.begin(), w.end());
    const unsigned r = random() % 12;
    if (r == 0) text.push_back('.');
    if (r == 1) text.push_back(',');
    text.push_back(' ');
  }
  text.resize(size);
  return text;
}
