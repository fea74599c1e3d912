/*
 * Parses the two kinds of book source into expanded content bytes. ReadBlocks drops comments and
 * blank lines and groups the rest under checked directives; ParseLessonSource and
 * ParseContentsSource then check each block, decode its text with DecodeLine and append it through
 * StoredBytes. Errors go through a Reporter into the result, and parsing goes on after most of
 * them so that one run finds many. A result with errors has no bytes.
 */
#include "tools/bookc/book_source.h"

#include <charconv>
#include <map>
#include <optional>

#include "content/article_run.h"
#include "content/index_record.h"
#include "content/letter_code.h"
#include "tools/bookc/book_letters.h"

namespace {
// The blob header keeps the expanded size in 16 bits, hence this limit for both kinds of source.
constexpr std::size_t MaxContentBytes = 65535;

// The text is a view into the source, which must outlive these lines and the blocks that hold
// them.
struct SourceLine {
  int number;
  std::string_view text;  // trimmed
};

// Carriage returns count as space, so Windows line ends leave no trace in the text.
std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The lines that carry something: not blank, not a comment.
std::vector<SourceLine> MeaningfulLines(std::string_view text) {
  std::vector<SourceLine> lines;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // A last line without a newline gives npos; nothing remains then and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before anything is skipped, so messages give the line's true place in the file.
    ++number;
    // Tested before trimming: a '#' opens a comment only in the first column, and an indented one
    // is text.
    if (!raw.empty() && raw.front() == '#') continue;
    const std::string_view trimmed = Trim(raw);
    if (!trimmed.empty()) lines.push_back({number, trimmed});
  }
  return lines;
}

// Copies the file name but only refers to the error list, so the ParsedSource it reports into must
// outlive it.
class Reporter {
 public:
  Reporter(std::string_view file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}
  void Error(int line, const std::string& message) {
    errors_.push_back(file_ + ":" + std::to_string(line) + ": " + message);
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

// Decodes one UTF-8 line into UTF-16 units, reporting every character the
// letter code cannot hold; false when anything was reported.
bool DecodeLine(const SourceLine& line, std::u16string& out, Reporter& report) {
  // A character that cannot be stored clears ok and decoding goes on, so all of them in a line are
  // reported. Broken UTF-8 ends the line at once, as the start of the next character is then in
  // doubt.
  bool ok = true;
  const auto* p = reinterpret_cast<const unsigned char*>(line.text.data());
  const auto* end = p + line.text.size();
  while (p < end) {
    char32_t c = *p;
    // The lead byte tells how many bytes follow: 0xD7 gives 1, while a stray continuation byte
    // such as 0x90 gives -1.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // A character takes extra + 1 bytes. One cut off by the end of the line fails here, before
    // p[k] could read past it.
    if (extra < 0 || end - p <= extra) {
      report.Error(line.number, "not valid UTF-8: save the file as UTF-8");
      return false;
    }
    // Keeps the lead byte's payload bits; each following byte adds six. For D7 90, 0xD7 & 0x1F is
    // 0x17, and (0x17 << 6) | 0x10 is 0x05D0.
    c = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((p[k] & 0xC0) != 0x80) {
        report.Error(line.number, "not valid UTF-8: save the file as UTF-8");
        return false;
      }
      c = (c << 6) | (p[k] & 0x3F);
    }
    p += 1 + extra;
    const auto byte = LetterCodeByte(c);
    if (const auto* rejected = std::get_if<RejectedCharacter>(&byte)) {
      report.Error(line.number, rejected->reason);
      ok = false;
    } else {
      // One unit is enough, since LetterCodeByte accepts nothing above U+05EA.
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return ok;
}

// Reading-order text to stored bytes; display order (reversed, brackets
// mirrored) when asked, by the same reversal the reader applies.
std::vector<std::uint8_t> StoredBytes(std::u16string text, bool displayOrder) {
  // Reversed while still Unicode, so that a mirrored bracket gets the byte of its new shape.
  if (displayOrder && !text.empty()) ReverseForDisplay(text.data(), static_cast<std::int32_t>(text.size()));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size());
  // std::get throws on a rejected character, so the text must have passed DecodeLine first.
  for (char16_t c : text) bytes.push_back(std::get<std::uint8_t>(LetterCodeByte(c)));
  return bytes;
}

// All of s must be one number: a sign, a space, trailing characters or a value too large for
// unsigned give none. A leading zero does not mean octal, so 010 is ten and 0x10 is sixteen.
std::optional<unsigned> ParseNumber(std::string_view s) {
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  unsigned value = 0;
  const auto [rest, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  if (ec != std::errc() || rest != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// The limit is the largest value allowed. A field that is not required may be absent from the map,
// and the caller then supplies 0.
struct FieldRule {
  const char* name;
  unsigned limit;
  bool required;
};

// Reads "@keyword name=value ..." into the fields asked for; unknown,
// repeated, missing or out-of-range fields are reported.
std::optional<std::map<std::string, unsigned>> ParseDirective(const SourceLine& line,
                                                              std::string_view keyword,
                                                              std::initializer_list<FieldRule> rules,
                                                              Reporter& report) {
  // The caller has matched the keyword, so only the fields are left. From "@run style=0xB1
  // measure=0" come style 177 and measure 0. Tokens end at a space or tab, so none may stand
  // around '='.
  std::string_view rest = line.text.substr(keyword.size());
  std::map<std::string, unsigned> fields;
  bool ok = true;
  while (!(rest = Trim(rest)).empty()) {
    const std::size_t end = rest.find_first_of(" \t");
    const std::string_view token = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    const std::size_t eq = token.find('=');
    const std::string name(token.substr(0, eq));
    const FieldRule* rule = nullptr;
    for (const FieldRule& s : rules) {
      if (name == s.name) rule = &s;
    }
    if (eq == std::string_view::npos || !rule) {
      report.Error(line.number, "'" + std::string(token) + "' is not a field of " + std::string(keyword));
      ok = false;
      continue;
    }
    const std::optional<unsigned> value = ParseNumber(token.substr(eq + 1));
    if (!value || *value > rule->limit) {
      report.Error(line.number, name + " must be a number from 0 to " + std::to_string(rule->limit) +
                                    " (hex with 0x, or decimal)");
      ok = false;
    } else if (!fields.emplace(name, *value).second) {
      report.Error(line.number, name + " is given twice");
      ok = false;
    }
  }
  for (const FieldRule& s : rules) {
    if (s.required && !fields.count(s.name)) {
      report.Error(line.number, std::string(keyword) + " needs " + s.name + "=");
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  return fields;
}

// The keyword must be a whole word: "@runs" is not "@run".
bool IsDirective(const SourceLine& line, std::string_view keyword) {
  return line.text.substr(0, keyword.size()) == keyword &&
         (line.text.size() == keyword.size() || line.text[keyword.size()] == ' ' ||
          line.text[keyword.size()] == '\t');
}

// A directive with the text lines that follow it.
struct Block {
  SourceLine directive;
  std::map<std::string, unsigned> fields;
  std::vector<SourceLine> lines;
};

// Splits the lines into blocks opened by `keyword` directives.
std::vector<Block> ReadBlocks(std::string_view text, std::string_view keyword,
                              std::initializer_list<FieldRule> rules, Reporter& report, bool& ok) {
  std::vector<Block> blocks;
  bool open = false;  // a valid directive is collecting lines
  for (const SourceLine& line : MeaningfulLines(text)) {
    if (line.text.front() == '@') {
      // Any '@' line closes the block before it, so text after a faulty directive is not added to
      // the earlier block.
      open = false;
      if (!IsDirective(line, keyword)) {
        const std::string word(line.text.substr(0, line.text.find_first_of(" \t")));
        report.Error(line.number, "unknown directive '" + word + "': this file has only " +
                                      std::string(keyword) + " lines");
        ok = false;
      } else if (auto fields = ParseDirective(line, keyword, rules, report)) {
        blocks.push_back({line, std::move(*fields), {}});
        open = true;
      } else {
        ok = false;
      }
    } else if (open) {
      blocks.back().lines.push_back(line);
    } else if (blocks.empty() && ok) {
      // Given once, for the first such line. Text after a faulty directive is passed over in
      // silence, as ok is already false.
      report.Error(line.number, "text before the first " + std::string(keyword) + " line");
      ok = false;
    }
  }
  return blocks;
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
  to.insert(to.end(), bytes.begin(), bytes.end());
}
}  // namespace

ParsedSource ParseLessonSource(std::string_view text, std::string_view fileName) {
  ParsedSource result;
  Reporter report(fileName, result.errors);
  bool ok = true;
  const std::vector<Block> runs = ReadBlocks(
      text, "@run", {{"style", 255, true}, {"measure", 255, false}}, report, ok);
  // A faulty directive also leaves the list empty, but has been reported already.
  if (runs.empty() && ok) {
    report.Error(1, "the lesson has no @run line");
    ok = false;
  }

  for (std::size_t r = 0; r < runs.size(); ++r) {
    // Once ok is false it stays so: later runs are still checked, but add no bytes.
    const Block& run = runs[r];
    const auto style = static_cast<std::uint8_t>(run.fields.at("style"));
    const auto measure = static_cast<std::uint8_t>(run.fields.count("measure") ? run.fields.at("measure") : 0);
    const int at = run.directive.number;
    if (style == 0) {
      report.Error(at, "style 0 would end the lesson: give the run a style");
      ok = false;
      continue;
    }
    if (IsRuleStyle(style) && !run.lines.empty()) {
      report.Error(run.lines.front().number, "a rule run (style & 7 == 7) has no text lines");
      ok = false;
      continue;
    }
    std::u16string joined;
    bool lineOk = true;
    for (const SourceLine& line : run.lines) {
      // The joining space is stored too: the lines "12" and "34" take five bytes.
      if (!joined.empty()) joined.push_back(u' ');
      // DecodeLine stands first so that it runs, and reports, even after an earlier line has
      // failed.
      lineOk = DecodeLine(line, joined, report) && lineOk;
    }
    ok = ok && lineOk;
    // Only the first run is held to this; a later text run may be empty.
    if (r == 0 && !IsRuleStyle(style) && run.lines.empty()) {
      report.Error(at, "the first run has no text: a lesson must open with text or a rule");
      ok = false;
    }
    // Each character becomes one byte, so this is the stored length. The overhead is the style,
    // the measure and the ending zero.
    if (joined.size() > MaxContentBytes - RunOverhead) {
      report.Error(at, "the run is " + std::to_string(joined.size()) + " bytes: a run holds at most " +
                           std::to_string(MaxContentBytes - RunOverhead) + "; split it");
      ok = false;
    }
    if (!ok) continue;
    result.bytes.push_back(style);
    result.bytes.push_back(measure);
    Append(result.bytes, StoredBytes(std::move(joined), style & RunReversed));
    // This zero ends the text, so LetterCodeByte lets no character become 0.
    result.bytes.push_back(0);
  }
  if (ok) {
    // The end marker reads as a run of style 0, the style refused above.
    result.bytes.insert(result.bytes.end(), RunOverhead, 0);
    // Runs that fit one by one can still be too long together with the marker. There is a last run
    // to name here, as an empty list has cleared ok.
    if (result.bytes.size() > MaxContentBytes) {
      report.Error(runs.back().directive.number,
                   "the lesson expands to " + std::to_string(result.bytes.size()) +
                       " bytes, over the 65535 a lesson may hold; shorten it");
    }
  }
  // Decided by the errors and not by ok, which the size check above leaves true.
  if (!result.errors.empty()) result.bytes.clear();
  return result;
}

ParsedSource ParseContentsSource(std::string_view text, std::string_view fileName) {
  ParsedSource result;
  Reporter report(fileName, result.errors);
  bool ok = true;
  const std::vector<Block> records = ReadBlocks(
      text, "@record", {{"id", 0xFFFF, true}, {"style", 255, true}, {"indent", 255, false}}, report, ok);
  if (records.empty() && ok) {
    report.Error(1, "the table of contents has no @record line");
    ok = false;
  }
  for (const Block& record : records) {
    const unsigned id = record.fields.at("id");
    const auto style = static_cast<std::uint8_t>(record.fields.at("style"));
    const auto indent = static_cast<std::uint8_t>(record.fields.count("indent") ? record.fields.at("indent") : 0);
    const int at = record.directive.number;
    // Style 0x81 passes both tests. 0x80 fails the second, having no bit left once the line is
    // hidden.
    if (style == 0) {
      report.Error(at, "style 0 would end the list: give the record a style");
      ok = false;
    } else if ((style & ~(IndexVisible | IndexExpanded)) == 0) {
      // The outline clears and sets only these two bits: hidden, such a line would read as the list's end.
      report.Error(at, "a style with no bit below 0x40 reads 0 once its line is hidden, as the end of the list: "
                       "add a font bit (0x01 for the plain font)");
      ok = false;
    }
    // Not tied to the style test, so one record can report both faults.
    if (id == 0) {
      report.Error(at, "id 0 is the end record's: give the record an id other than 0");
      ok = false;
    }
    if (record.lines.size() != 1) {
      // Points at the first surplus line, or at the directive when the title is absent.
      report.Error(record.lines.size() > 1 ? record.lines[1].number : at,
                   "a record is followed by exactly one line, its title");
      ok = false;
      continue;
    }
    std::u16string title;
    if (!DecodeLine(record.lines.front(), title, report)) ok = false;
    if (!ok) continue;
    // Low byte first, unlike the blob header: id 0x4001 is stored as 01 40.
    result.bytes.push_back(static_cast<std::uint8_t>(id & 0xFF));
    result.bytes.push_back(static_cast<std::uint8_t>(id >> 8));
    result.bytes.push_back(style);
    result.bytes.push_back(indent);
    Append(result.bytes, StoredBytes(std::move(title), true));
    result.bytes.push_back(0);
  }
  if (ok) {
    // The end record is all zeros, which is why id 0 and style 0 are refused above.
    result.bytes.insert(result.bytes.end(), EndRecordSize, 0);
    if (result.bytes.size() > MaxContentBytes) {
      report.Error(records.back().directive.number, "the table of contents is over 65535 bytes; shorten it");
    }
  }
  if (!result.errors.empty()) result.bytes.clear();
  return result;
}
