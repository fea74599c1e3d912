#pragma once
// Content blobs made in a test: lesson bytes stored as verbatim runs, so a
// case can show a lesson of its own (one short enough to fit the view).
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

inline std::vector<std::uint8_t> MakeContentBlob(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> stream;
  for (std::size_t i = 0; i < data.size(); i += 8) {
    const std::size_t n = std::min<std::size_t>(8, data.size() - i);
    stream.push_back(static_cast<std::uint8_t>(n));
    stream.insert(stream.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + n));
  }
  auto be16 = [](std::vector<std::uint8_t>& out, std::size_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  };
  std::vector<std::uint8_t> blob;
  be16(blob, 4 + stream.size() + 4);
  be16(blob, 1);
  be16(blob, 1);
  be16(blob, stream.size());
  be16(blob, data.size());
  blob.insert(blob.end(), stream.begin(), stream.end());
  blob.insert(blob.end(), 4, 0);
  return blob;
}

// A one-run lesson: right-aligned plain text with its end marker.
inline std::vector<std::uint8_t> ShortLesson() {
  std::vector<std::uint8_t> lesson = {0x21, 0x00};
  for (char c : std::string_view("abc def")) lesson.push_back(static_cast<std::uint8_t>(c));
  lesson.insert(lesson.end(), {0, 0, 0, 0});
  return lesson;
}
