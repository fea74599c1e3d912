#pragma once
// A content blob as readable UTF-8 in the markup of the book sources: the
// lesson's runs or the table of contents' records, text in reading order.
// Decoding and conversion are the reader's own (LoadContent,
// ConvertLetterCode), so the dump shows what the reader will show.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The source text of a blob, or none when the reader cannot load it.
std::optional<std::string> DumpBlob(std::span<const std::uint8_t> blob);

// The source text of expanded content.
std::string DumpLesson(const std::uint8_t* lesson);
std::string DumpContents(const std::uint8_t* list);
