#pragma once
// The lessons the benchmarks measure on: the longest stored lesson, and a
// 64 KB lesson of one body run made of its body paragraphs over and over.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "content/article_run.h"
#include "content/content_blob.h"
#include "platform/base/heap.h"

// The stored lesson with the most bytes, with its end; its number in *number.
inline std::vector<std::uint8_t> LongestStoredLesson(int* number = nullptr) {
  std::vector<std::uint8_t> longest;
  for (int n = 1; n <= 5; ++n) {
    std::int32_t status = 0;
    std::uint8_t* text = LoadContent(n, &status);
    if (!text) continue;
    const std::size_t length = LessonLength(text);
    if (length + 4 > longest.size()) {
      longest.assign(text, text + length + 4);
      if (number) *number = n;
    }
    platform::FreeBytes(text);
  }
  return longest;
}

inline std::vector<std::uint8_t> SixtyFourKLesson(const std::vector<std::uint8_t>& longest) {
  std::string body;
  for (ArticleRun run = ReadArticleRun(longest.data()); !IsEndOfLesson(run); run = ReadArticleRun(run.next)) {
    if (run.style != 0xB1) continue;
    if (!body.empty()) body += ' ';
    body.append(reinterpret_cast<const char*>(run.text), run.length);
  }
  std::string text;
  while (text.size() + body.size() + 1 < 65000) text += body + " ";
  text.resize(65000);
  while (text.back() == ' ') text.pop_back();
  std::vector<std::uint8_t> big = {0xB1, 0};
  big.insert(big.end(), text.begin(), text.end());
  big.insert(big.end(), {0, 0, 0, 0, 0});
  return big;
}

// A copy in a block of the program's heap, for a view to own.
inline std::uint8_t* OwnedCopy(const std::vector<std::uint8_t>& bytes) {
  auto* block = static_cast<std::uint8_t*>(platform::AllocBytes(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}
