#pragma once
// The whole book: book/lesson1..5.txt and book/contents.txt compiled into
// content blobs, and the C++ source of the table that links them in.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct BookBlob {
  std::uint16_t id;                 // ContentResourceId of the content number
  std::vector<std::uint8_t> blob;
};

struct BuiltBook {
  std::vector<BookBlob> blobs;      // empty when there are errors
  std::vector<std::string> errors;  // "file:line: message"
};

BuiltBook BuildBook(const std::filesystem::path& bookDir);

// A source file defining BookResources() (book/book_resources.h) over the blobs.
std::string BookTableSource(const std::vector<BookBlob>& blobs);
