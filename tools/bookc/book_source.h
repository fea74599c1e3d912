#pragma once
// Book sources: UTF-8 text in reading order with a small markup.
//
// A lesson is a sequence of runs, each opened by a directive line
//     @run style=0xB1 measure=0
// (numbers in hex with 0x or decimal; measure may be left out and is then
// 0) and followed by its text lines, joined with one space, each trimmed.
// The table of contents is a sequence of records, each a directive line
//     @record id=0x4001 style=0x81 indent=1
// followed by exactly one line, the title. Lines starting with '#' are
// comments; blank lines are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The expanded bytes of a lesson or table of contents, or the errors found,
// each "file:line: what is wrong and what to write instead".
struct ParsedSource {
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> errors;
};

// A lesson: its runs, then the three zero bytes of the end marker. Runs
// with RunReversed are stored in display order.
ParsedSource ParseLessonSource(std::string_view text, std::string_view fileName);

// The table of contents: its records (titles in display order), then the
// five-byte EndRecord.
ParsedSource ParseContentsSource(std::string_view text, std::string_view fileName);
