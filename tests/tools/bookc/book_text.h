#pragma once
// The book's sources as the tests and benchmarks read them (QM_BOOK_DIR).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bookc/book_source.h"

inline std::string BookDir() { return QM_BOOK_DIR; }

inline std::string ReadBookFile(const std::string& name) {
  std::ifstream in(BookDir() + "/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline std::string LessonFile(int n) { return "lesson" + std::to_string(n) + ".txt"; }

// The expanded bytes of all five lessons, one after the other.
inline std::vector<std::uint8_t> ExpandedLessons() {
  std::vector<std::uint8_t> all;
  for (int n = 1; n <= 5; ++n) {
    const ParsedSource parsed = ParseLessonSource(ReadBookFile(LessonFile(n)), LessonFile(n));
    all.insert(all.end(), parsed.bytes.begin(), parsed.bytes.end());
  }
  return all;
}
