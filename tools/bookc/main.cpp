// bookc: the content compiler. Turns the book sources into content blobs
// and the table the reader links, and works on raw streams and blobs by hand.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "tools/bookc/book_build.h"
#include "tools/bookc/book_dump.h"
#include "tools/bookc/palmdoc_compressor.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// Returns 2, so a script can tell a wrong command line from a failed command, which returns 1.
int Usage() {
  std::fputs(
      "usage: bookc build <bookdir> <out.cpp> <blobdir>\n"
      "       bookc compress [in [out]]\n"
      "       bookc decompress --size N [in [out]]\n"
      "       bookc dump <blob>\n"
      "  (in and out default to standard input and output; '-' means them too)\n",
      stderr);
  return 2;
}

// Reads up to the end of the input. The stream buffer iterators skip no white space, so binary
// data arrives unchanged. When the file does not open, bytes keeps its old content.
bool ReadAll(const std::string& name, Bytes& bytes) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (name != "-") {
    file.open(name, std::ios::binary);
    if (!file) return false;
    in = &file;
  }
  bytes.assign(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteAll(const std::string& name, const std::uint8_t* data, std::size_t size) {
  if (name == "-") {
    std::cout.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing here makes a failed write to standard output show in the result.
    return static_cast<bool>(std::cout.flush());
  }
  std::ofstream out(name, std::ios::binary);
  // If the file did not open, this write fails too, so one test of the stream covers both.
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

int Fail(const std::string& message) {
  std::cerr << "bookc: " << message << "\n";
  return 1;
}

int Build(const std::vector<std::string>& args) {
  if (args.size() != 3) return Usage();
  const BuiltBook book = BuildBook(args[0]);
  for (const std::string& e : book.errors) std::cerr << e << "\n";
  // Nothing has been written yet, so a book with errors leaves the earlier output files as they
  // were.
  if (!book.errors.empty()) return 1;
  const std::string source = BookTableSource(book.blobs);
  if (!WriteAll(args[1], reinterpret_cast<const std::uint8_t*>(source.data()), source.size())) {
    return Fail("cannot write " + args[1]);
  }
  // The table is written before the blobs, and a failure here leaves it and the earlier blobs on
  // disk. The blob directory must exist, as opening a file does not create it.
  for (const BookBlob& b : book.blobs) {
    const std::string path = args[2] + "/" + std::to_string(b.id) + ".bin";
    if (!WriteAll(path, b.blob.data(), b.blob.size())) return Fail("cannot write " + path);
  }
  return 0;
}

// Writes the bare stream with no header, so the expanded size is not recorded; whoever expands it
// again must pass it as --size.
int Compress(const std::vector<std::string>& args) {
  if (args.size() > 2) return Usage();
  const std::string in = args.size() > 0 ? args[0] : "-";
  const std::string out = args.size() > 1 ? args[1] : "-";
  Bytes data;
  if (!ReadAll(in, data)) return Fail("cannot read " + in);
  const Bytes stream = CompressPalmDoc(data);
  return WriteAll(out, stream.data(), stream.size()) ? 0 : Fail("cannot write " + out);
}

int Decompress(std::vector<std::string> args) {
  // The size option must come first: "--size 100 in out" makes four arguments, and the last two
  // may be left out.
  if (args.size() < 2 || args[0] != "--size" || args.size() > 4) return Usage();
  char* end = nullptr;
  // Base 0 takes decimal, hex with 0x and octal with a leading zero, so 010 is eight here but ten
  // in a book source.
  const unsigned long size = std::strtoul(args[1].c_str(), &end, 0);
  // Characters after the number, as in 12k, stop the parse early and are refused. An empty
  // argument gives 0 and is refused too.
  if (*end != 0 || size == 0) return Fail("--size needs a number above 0");
  const std::string in = args.size() > 2 ? args[2] : "-";
  const std::string out = args.size() > 3 ? args[3] : "-";
  Bytes stream;
  if (!ReadAll(in, stream)) return Fail("cannot read " + in);
  std::int32_t status = 0;
  std::uint8_t* data = UnCompress(stream.data(), stream.size(), size, &status);
  if (!data) return Fail("the stream does not expand to " + args[1] + " bytes (code " + std::to_string(status) + ")");
  // The result is kept so that the buffer is freed whether or not the write succeeded.
  const bool written = WriteAll(out, data, size);
  platform::FreeBytes(data);
  return written ? 0 : Fail("cannot write " + out);
}

int Dump(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage();
  Bytes blob;
  if (!ReadAll(args[0], blob)) return Fail("cannot read " + args[0]);
  // The kind of content is found from the blob itself, so the command needs no option for it.
  const auto text = DumpBlob(blob);
  if (!text) return Fail(args[0] + " does not load as content");
  std::cout << *text;
  return std::cout.flush() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // At least two arguments are present here, so argv + 2 is at most the end and the list may be
  // empty. Each command checks its own count.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "build") return Build(args);
  if (command == "compress") return Compress(args);
  if (command == "decompress") return Decompress(args);
  if (command == "dump") return Dump(args);
  return Usage();
}
