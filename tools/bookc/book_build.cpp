/*
 * Compiles the book's source texts into content blobs and writes the C++ table that holds them.
 * BuildBook sends each lesson, then the contents, through AddBlob, which reads, parses and packs
 * one file and gathers its errors in the shared BuiltBook. A failed file does not stop the others,
 * so one run reports the errors of all of them. BookTableSource then turns the finished blobs into
 * source text.
 */
#include "tools/bookc/book_build.h"

#include <fstream>
#include <sstream>

#include "content/content_blob.h"
#include "tools/bookc/book_source.h"
#include "tools/bookc/content_blob_writer.h"

namespace {

// Binary mode keeps carriage returns, which the parser trims. An empty file gives an empty text
// and true, and the parser then reports the absent directive.
bool ReadText(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Compiles one source file into a blob, or adds its errors.
void AddBlob(const std::filesystem::path& path, std::uint16_t id, BlobNumbers numbers, bool contents,
             BuiltBook& book) {
  std::string text;
  if (!ReadText(path, text)) {
    book.errors.push_back(path.string() + ": cannot be read");
    return;
  }
  const ParsedSource parsed =
      contents ? ParseContentsSource(text, path.string()) : ParseLessonSource(text, path.string());
  book.errors.insert(book.errors.end(), parsed.errors.begin(), parsed.errors.end());
  if (parsed.errors.empty()) book.blobs.push_back({id, MakeContentBlob(parsed.bytes, numbers)});
}
}  // namespace

BuiltBook BuildBook(const std::filesystem::path& bookDir) {
  BuiltBook book;
  for (int n = 1; n <= LessonCount; ++n) {
    AddBlob(bookDir / ("lesson" + std::to_string(n) + ".txt"), ContentResourceId(n),
            LessonBlobNumbers(static_cast<std::uint16_t>(n)), false, book);
  }
  AddBlob(bookDir / "contents.txt", ContentResourceId(ContentIndexNumber), ContentsBlobNumbers, true, book);
  // A book is complete or empty: blobs that did compile are dropped too.
  if (!book.errors.empty()) book.blobs.clear();
  return book;
}

std::string BookTableSource(const std::vector<BookBlob>& blobs) {
  std::ostringstream out;
  out << "// Written by bookc from book/*.txt; edit those, not this.\n"
         "#include \"book/book_resources.h\"\n\n"
         "namespace {\n";
  for (const BookBlob& b : blobs) {
    // The id makes the array's name, so the ids must differ.
    out << "constexpr std::uint8_t Blob" << b.id << "[] = {";
    for (std::size_t i = 0; i < b.blob.size(); ++i) {
      // Without the cast each byte would be written as a character.
      out << (i % 20 == 0 ? "\n   " : "") << ' ' << static_cast<unsigned>(b.blob[i]) << ',';
    }
    out << "\n};\n";
  }
  out << "constexpr platform::ResourceBlock Table[] = {\n";
  for (const BookBlob& b : blobs) out << "    {" << b.id << ", Blob" << b.id << ", sizeof Blob" << b.id << "},\n";
  out << "};\n"
         "}  // namespace\n\n"
         "std::span<const platform::ResourceBlock> BookResources() { return Table; }\n";
  return out.str();
}
