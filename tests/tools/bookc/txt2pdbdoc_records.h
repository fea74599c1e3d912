#pragma once
// Runs Debian's txt2pdbdoc (an independent PalmDoc compressor) over some
// bytes, keeping them verbatim (-b), and returns the compressed records of
// the PDB file it writes: one per RecordSize bytes of input. Empty when the
// tool failed or wrote something else.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Txt2PdbDocBytes = std::vector<std::uint8_t>;
inline constexpr std::size_t RecordSize = 4096;

inline std::uint32_t PdbBigEndian(const Txt2PdbDocBytes& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + i);
  return v;
}

// The compressed text records of the file txt2pdbdoc writes for `input`.
inline std::vector<Txt2PdbDocBytes> Txt2PdbDocRecords(const Txt2PdbDocBytes& input, const std::string& name) {
  const char* tmp = std::getenv("QM_TEST_TMP");
  const std::string base = std::string(tmp ? tmp : "/tmp") + "/txt2pdbdoc_" + name;
  {
    std::ofstream out(base + ".txt", std::ios::binary);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  }
  const std::string command = "txt2pdbdoc -b " + name + " " + base + ".txt " + base + ".pdb";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(base + ".pdb", std::ios::binary);
  const Txt2PdbDocBytes pdb{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  // Database header: record count at 76, then 8-byte entries from 78 whose
  // first four bytes are the record's offset. Record 0 is the Doc header.
  const std::size_t count = PdbBigEndian(pdb, 76, 2);
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < count; ++i) offsets.push_back(PdbBigEndian(pdb, 78 + 8 * i, 4));
  offsets.push_back(pdb.size());
  // The Doc header says: compressed (2), records of RecordSize bytes.
  if (PdbBigEndian(pdb, offsets.at(0), 2) != 2 || PdbBigEndian(pdb, offsets.at(0) + 10, 2) != RecordSize) return {};
  std::vector<Txt2PdbDocBytes> records;
  for (std::size_t i = 1; i < count; ++i) records.emplace_back(pdb.begin() + offsets[i], pdb.begin() + offsets[i + 1]);
  return records;
}
