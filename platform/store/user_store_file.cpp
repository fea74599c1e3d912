/*
 * Turns registry-editor text into a StoreDocument and back, and looks up and sets values in that
 * document. Parsing runs from ParseStoreText, which settles the encoding, through Parser, which
 * sorts lines into keys and values, to ParseData and ParseHexList, which may draw further lines
 * from the same LineReader. Writing goes from FormatStoreText through AppendEntry, which picks a
 * form that the parser reads back to the same type and bytes. Names match without regard to ASCII
 * case throughout. SetStoreValue refuses what could not be written or read back, so the limits on
 * both sides have to stay in step.
 */
#include "platform/store/user_store_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "platform/base/utf_convert.h"

namespace platform {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";
// Columns filled before a hex list is broken; the backslash that ends the line is not counted.
constexpr std::size_t kHexLineWidth = 78;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameStoreName(s.substr(0, prefix.size()), prefix);
}

// CR is blank here because LineReader drops just one before the LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The value of each hex digit, -1 for every other byte.
constexpr auto HexDigits = [] {
  std::array<signed char, 256> table{};
  table.fill(-1);
  for (int d = 0; d < 10; ++d) table['0' + d] = static_cast<signed char>(d);
  for (int d = 0; d < 6; ++d) table['a' + d] = table['A' + d] = static_cast<signed char>(10 + d);
  return table;
}();

// The cast keeps bytes above 0x7F from becoming negative indexes where char is signed.
int HexDigit(char c) { return HexDigits[static_cast<unsigned char>(c)]; }

// Reads up to eight hex digits that make up the whole of s.
std::optional<std::uint32_t> ParseHexWord(std::string_view s) {
  // Eight digits fill the 32 bits, so the shift below cannot push any out: "1f" gives 31, nine
  // digits are refused. An empty string is refused too, which makes "hex():" unreadable.
  if (s.empty() || s.size() > 8) return std::nullopt;
  std::uint32_t v = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    v = (v << 4) | static_cast<std::uint32_t>(d);
  }
  return v;
}

// Splits text into lines, dropping a CR before each LF.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    // A last line without LF still counts. pos_ then lands one past the end, which the test at the
    // top takes as finished.
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    return true;
  }
  // Undoes the last Next, so that a line can be looked at and left.
  void Back(std::string_view line) { pos_ = static_cast<std::size_t>(line.data() - text_.data()); }

 private:
  // A view into the caller's text, which has to outlive the reader; Back relies on lines being
  // slices of it.
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A quoted string after its opening quote: \\ and \" are escapes, any other
// backslash stands for itself. Leaves rest after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view& rest) {
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = rest.find_first_of("\\\"", from);
    // No closing quote on this line: a quoted string cannot go on over lines.
    if (at == std::string_view::npos) return std::nullopt;
    out.append(rest.substr(from, at - from));
    if (rest[at] == '"') {
      rest.remove_prefix(at + 1);
      return out;
    }
    // For the text a\\b\c" the first pair of backslashes yields one, the lone one before c is
    // kept, and the result is a\b\c.
    const bool escape = at + 1 < rest.size() && (rest[at + 1] == '\\' || rest[at + 1] == '"');
    out += rest[escape ? at + 1 : at];
    from = at + (escape ? 2 : 1);
  }
}

// One segment of a hex list: "xx,xx,..." with an optional trailing comma.
// False also once the list grows beyond LargestStoreValue.
bool ParseHexSegment(std::string_view s, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < s.size() && IsBlank(s[i])) ++i;
  };
  skipBlanks();
  while (i < s.size()) {
    // A single digit at the end is no byte: "01,0" is refused, while "01,0a," gives 1 and 10. An
    // empty segment is fine, so "hex:" is a value of no bytes.
    if (i + 1 >= s.size()) return false;
    const int hi = HexDigit(s[i]);
    const int lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    if (out.size() > LargestStoreValue) return false;
    i += 2;
    skipBlanks();
    if (i == s.size()) break;
    if (s[i] != ',') return false;
    ++i;
    skipBlanks();
  }
  return true;
}

// A hex list that may go on over lines ending in a backslash. A following
// line that starts a key or a value is never taken as a continuation. A list
// longer than LargestStoreValue is read to its end and refused; its bytes
// are not kept meanwhile.
std::optional<std::vector<std::uint8_t>> ParseHexList(std::string_view first, LineReader& lines) {
  std::vector<std::uint8_t> out;
  std::string_view segment = TrimRight(first);
  bool ok = true;
  // After the first bad segment the rest are no longer parsed, but the loop below still takes
  // their lines, so that they are not counted as unreadable lines of their own.
  const auto keep = [&](std::string_view s) {
    ok = ok && ParseHexSegment(s, out);
    if (!ok) out = {};
  };
  while (!segment.empty() && segment.back() == '\\') {
    keep(segment.substr(0, segment.size() - 1));
    std::string_view next;
    if (!lines.Next(next)) return std::nullopt;
    const std::string_view trimmed = TrimLeft(next);
    if (!trimmed.empty() && (trimmed[0] == '[' || trimmed[0] == '"' || trimmed[0] == '@')) {
      // Only the unfinished value is lost; the line goes back so that Run reads it as the key or
      // value it starts.
      lines.Back(next);
      return std::nullopt;
    }
    segment = TrimRight(trimmed);
  }
  keep(segment);
  if (!ok) return std::nullopt;
  return out;
}

// Low byte first, with a two-byte zero at the end, as a REG_SZ value is stored: "A" becomes 41 00
// 00 00.
std::vector<std::uint8_t> Utf16Bytes(std::u16string_view units) {
  std::vector<std::uint8_t> out;
  out.reserve(units.size() * 2 + 2);
  for (char16_t u : units) {
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

// The data after "=". Returns false for a form that cannot be read; sets
// remove for "-".
bool ParseData(std::string_view data, LineReader& lines, StoreValue& value, bool& remove) {
  data = TrimLeft(data);
  remove = false;
  if (TrimRight(data) == "-") {
    remove = true;
    return true;
  }
  if (!data.empty() && data[0] == '"') {
    data.remove_prefix(1);
    const auto text = ParseQuoted(data);
    // Anything but blanks after the closing quote makes the whole value unreadable.
    if (!text || !TrimRight(data).empty()) return false;
    const auto units = Utf8ToUtf16Exact(*text);
    // The size counts the zero that Utf16Bytes adds, so the limit applies to the stored bytes, as
    // it does in SetStoreValue.
    if (!units || 2 * units->size() + 2 > LargestStoreValue) return false;
    value = StoreValue{REG_SZ, Utf16Bytes(*units)};
    return true;
  }
  if (StartsWithNoCase(data, "dword:")) {
    const auto number = ParseHexWord(TrimRight(data.substr(6)));
    if (!number) return false;
    value.type = REG_DWORD;
    // Stored low byte first: "dword:1f" gives 1f 00 00 00.
    value.data = {static_cast<std::uint8_t>(*number), static_cast<std::uint8_t>(*number >> 8),
                  static_cast<std::uint8_t>(*number >> 16), static_cast<std::uint8_t>(*number >> 24)};
    return true;
  }
  if (!StartsWithNoCase(data, "hex")) return false;
  data.remove_prefix(3);
  // Plain "hex:" means REG_BINARY; a number in brackets, itself in hex, names another type, so
  // "hex(1f):" is type 31.
  std::uint32_t type = REG_BINARY;
  if (!data.empty() && data[0] == '(') {
    const std::size_t close = data.find(')');
    if (close == std::string_view::npos) return false;
    const auto number = ParseHexWord(data.substr(1, close - 1));
    if (!number) return false;
    type = *number;
    data.remove_prefix(close + 1);
  }
  if (data.empty() || data[0] != ':') return false;
  auto bytes = ParseHexList(data.substr(1), lines);
  if (!bytes) return false;
  value = StoreValue{type, std::move(*bytes)};
  return true;
}

// The pointer holds until a key is added to or removed from the document.
StoreKey* FindKey(StoreDocument& document, std::string_view path) {
  for (StoreKey& key : document.keys) {
    if (SameStoreName(key.path, path)) return &key;
  }
  return nullptr;
}

// True when path is below (or is) parent, ignoring case.
bool IsAtOrBelow(std::string_view path, std::string_view parent) {
  if (!StartsWithNoCase(path, parent)) return false;
  // The character after the prefix decides: "Soft\A" is below "Soft", but "Software" is not.
  return path.size() == parent.size() || path[parent.size()] == '\\';
}

// An existing entry keeps its place and the spelling of its name; just the value changes.
void SetEntry(StoreKey& key, std::string_view name, StoreValue value) {
  for (StoreEntry& entry : key.entries) {
    if (SameStoreName(entry.name, name)) {
      entry.value = std::move(value);
      return;
    }
  }
  key.entries.push_back(StoreEntry{std::string(name), std::move(value)});
}

// Has to fold exactly as SameStoreName compares, since the parser's indexes use one and its
// removals the other.
std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

// Builds a document from its lines. Keys and values are found through
// indexes by folded name, so a file with very many of them reads in linear
// time.
class Parser {
 public:
  explicit Parser(std::string_view text) : lines_(text) {}

  StoreDocument Run() {
    std::string_view line;
    while (lines_.Next(line)) {
      const std::string_view trimmed = TrimRight(TrimLeft(line));
      // The header lines are passed over wherever they stand and are not required; the match is
      // exact, case included.
      if (trimmed.empty() || trimmed[0] == ';' || trimmed == kHeader || trimmed == kOldHeader) continue;
      bool readable = false;
      if (trimmed[0] == '[') {
        readable = KeyLine(trimmed);
      } else if (trimmed[0] == '"' || trimmed[0] == '@') {
        readable = ValueLine(TrimLeft(line));
      }
      if (!readable) ++document_.unreadableLines;
    }
    // The document is moved out, so a Parser serves for one Run.
    return std::move(document_);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // "[...]": makes the key it opens current, or none for a line that cannot
  // be read, a removed key or a key of another root (whose values are passed
  // over without counting them as unreadable). False when unreadable.
  bool KeyLine(std::string_view line) {
    // Cleared before the line is checked, so that values after an unreadable key line do not end
    // up in the key before it. With ignoring_ false as well, those values count as unreadable.
    current_ = kNone;
    ignoring_ = false;
    if (line.size() < 2 || line.back() != ']') return false;
    std::string_view inner = line.substr(1, line.size() - 2);
    const bool removal = !inner.empty() && inner[0] == '-';
    if (removal) inner.remove_prefix(1);
    ignoring_ = true;
    if (!StartsWithNoCase(inner, kRoot)) return true;  // another root: not ours
    inner.remove_prefix(kRoot.size());
    // A longer root name that merely begins like ours, such as HKEY_CURRENT_USERS, is another
    // root.
    if (!inner.empty() && inner[0] != '\\') return true;
    if (!inner.empty()) inner.remove_prefix(1);
    if (removal) {
      RemoveKeyTree(inner);
      return true;
    }
    ignoring_ = false;
    // A key that appears twice is opened again and its values join the first one, whose spelling
    // stays. The size taken here is the position the new key gets in the push_back below.
    auto [it, added] = keyIndex_.try_emplace(Folded(inner), document_.keys.size());
    if (added) {
      document_.keys.push_back(StoreKey{std::string(inner), {}});
      entryIndex_.emplace_back();
    }
    current_ = it->second;
    return true;
  }

  // '"name"=...' or '@=...'. False when unreadable.
  bool ValueLine(std::string_view line) {
    std::string name;
    std::string_view rest = line.substr(1);
    if (line[0] == '"') {
      auto quoted = ParseQuoted(rest);
      if (!quoted) return false;
      name = std::move(*quoted);
    }
    rest = TrimLeft(rest);
    if (rest.empty() || rest[0] != '=') return false;
    StoreValue value;
    bool remove = false;
    // The data is parsed before asking whether a key is current, because a hex list must take its
    // continuation lines even when the value is dropped.
    if (!ParseData(rest.substr(1), lines_, value, remove)) return false;
    if (current_ == kNone) return ignoring_;  // no key, or one not ours
    StoreKey& key = document_.keys[current_];
    auto& index = entryIndex_[current_];
    const std::string folded = Folded(name);
    if (remove) {
      if (index.erase(folded) != 0) {
        std::erase_if(key.entries, [&](const StoreEntry& e) { return SameStoreName(e.name, name); });
        // Entries behind the removed one have moved up, so their stored positions are out of date.
        RebuildEntryIndex(current_);
      }
    } else if (auto it = index.find(folded); it != index.end()) {
      // The last of several values with the same name wins, at the place of the first.
      key.entries[it->second].value = std::move(value);
    } else {
      index.emplace(folded, key.entries.size());
      key.entries.push_back(StoreEntry{std::move(name), std::move(value)});
    }
    return true;
  }

  void RemoveKeyTree(std::string_view path) {
    const std::string doomed(path);
    std::erase_if(document_.keys, [&](const StoreKey& key) { return IsAtOrBelow(key.path, doomed); });
    // Removing keys shifts the positions of those behind them, so both indexes are built anew.
    // KeyLine has already set current_ to kNone, so no old position stays in use.
    keyIndex_.clear();
    entryIndex_.assign(document_.keys.size(), {});
    for (std::size_t k = 0; k < document_.keys.size(); ++k) {
      keyIndex_.emplace(Folded(document_.keys[k].path), k);
      RebuildEntryIndex(k);
    }
  }

  void RebuildEntryIndex(std::size_t k) {
    entryIndex_[k].clear();
    const auto& entries = document_.keys[k].entries;
    for (std::size_t e = 0; e < entries.size(); ++e) entryIndex_[k].emplace(Folded(entries[e].name), e);
  }

  LineReader lines_;
  StoreDocument document_;
  std::size_t current_ = kNone;
  bool ignoring_ = false;  // values of another root or of a removed key
  // Folded key path to its position in document_.keys.
  std::unordered_map<std::string, std::size_t> keyIndex_;
  // Folded value name to its position in the key's entries; runs parallel to document_.keys, so
  // both must grow and shrink together.
  std::vector<std::unordered_map<std::string, std::size_t>> entryIndex_;
};

std::string Utf16LeToUtf8(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // An odd byte at the end is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return Utf16ToUtf8(units);
}

// The reverse of ParseQuoted. Just backslash and quote are escaped, so the text must hold no line
// feed, which would end the line early.
void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// The text of a REG_SZ value when its bytes come back exactly from the
// quoted form; none otherwise.
std::optional<std::string> PlainText(const std::vector<std::uint8_t>& data) {
  if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
  std::u16string units;
  units.reserve(data.size() / 2);
  for (std::size_t i = 0; i < data.size(); i += 2) {
    units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  }
  // Exactly one closing zero is taken off, the one ParseData adds again. 41 00 00 00 is written as
  // "A"; 41 00 has no closing zero and goes out as hex, as does text with a second zero, which the
  // control character test below catches.
  if (units.back() != 0) return std::nullopt;
  units.pop_back();
  for (char16_t u : units) {
    if (u < 0x20 || u == 0x7F) return std::nullopt;
  }
  return Utf16ToUtf8Exact(units);
}

void AppendHexList(std::string& out, std::size_t lineStart, const std::vector<std::uint8_t>& data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Each byte takes up to three columns, "xx,". A following line starts with two blanks, so it
    // holds 25 bytes (2 + 75 = 77). After a long name the break can come before the first byte;
    // ParseHexSegment accepts the empty segment that leaves.
    if (out.size() - lineStart + 3 > kHexLineWidth) {
      out += "\\\n  ";
      lineStart = out.size() - 2;
    }
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0xF];
    if (i + 1 < data.size()) out += ',';
  }
}

void AppendEntry(std::string& out, const StoreEntry& entry) {
  const std::size_t lineStart = out.size();
  if (entry.name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, entry.name);
  }
  out += '=';
  const StoreValue& v = entry.value;
  // A REG_DWORD of another size has no dword form and falls through to hex, which keeps its bytes
  // as they are.
  if (v.type == REG_DWORD && v.data.size() == 4) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // The top byte is widened to unsigned first, since shifting it as an int could reach the sign
    // bit.
    const std::uint32_t n = v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) |
                            (static_cast<std::uint32_t>(v.data[3]) << 24);
    out += "dword:";
    for (int shift = 28; shift >= 0; shift -= 4) out += kDigits[(n >> shift) & 0xF];
  } else if (const auto text = v.type == REG_SZ ? PlainText(v.data) : std::nullopt) {
    AppendQuoted(out, *text);
  } else {
    if (v.type == REG_BINARY) {
      out += "hex:";
    } else {
      static constexpr char kDigits[] = "0123456789abcdef";
      std::string type;
      // Hex digits without leading zeros; the empty test lets type 0 still give one digit,
      // "hex(0):".
      for (std::uint32_t t = v.type; t != 0 || type.empty(); t >>= 4) type.insert(type.begin(), kDigits[t & 0xF]);
      out += "hex(" + type + "):";
    }
    AppendHexList(out, lineStart, v.data);
  }
  out += '\n';
}

// Control characters are refused because a line feed would split the line. An empty name passes:
// it is the value written as "@".
bool IsWritableName(std::string_view s) {
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return Utf8ToUtf16Exact(s).has_value();
}

bool IsWritablePath(std::string_view path) {
  if (path.empty() || !IsWritableName(path)) return false;
  // Refuses paths with an empty segment, such as "\A", "A\" or "A\\B".
  return path.front() != '\\' && path.back() != '\\' && path.find("\\\\") == std::string_view::npos;
}

}  // namespace

// Bytes outside A to Z must be equal, so accented letters differ by case.
bool SameStoreName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

StoreDocument ParseStoreText(std::string_view text) {
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF &&
      static_cast<unsigned char>(text[1]) == 0xFE) {
    // The parser reads through a view, so the converted text must live until the inner call
    // returns. That call does not come here again, as the byte FF does not occur in UTF-8.
    const std::string converted = Utf16LeToUtf8(text.substr(2));
    return ParseStoreText(converted);
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  return Parser(text).Run();
}

// Writes keys and entries in document order. Comment lines and lines that could not be read are
// not part of that, so they are gone once a changed file is rewritten. The user store compares
// this text with the file's to skip a needless write, so equal documents must give equal text.
std::string FormatStoreText(const StoreDocument& document) {
  std::string out(kHeader);
  out += "\n\n";
  for (const StoreKey& key : document.keys) {
    out += '[';
    out += kRoot;
    if (!key.path.empty()) out += '\\';
    out += key.path;
    out += "]\n";
    for (const StoreEntry& entry : key.entries) AppendEntry(out, entry);
    out += '\n';
  }
  return out;
}

bool StoreKeyExists(const StoreDocument& document, std::string_view path) {
  // A parent needs no line of its own: a key "A\B" alone makes "A" exist.
  return std::any_of(document.keys.begin(), document.keys.end(),
                     [&](const StoreKey& key) { return IsAtOrBelow(key.path, path); });
}

// The result points into the document and holds until that is changed or destroyed; null when the
// key or the value is missing.
const StoreValue* FindStoreValue(const StoreDocument& document, std::string_view path, std::string_view name) {
  for (const StoreKey& key : document.keys) {
    if (!SameStoreName(key.path, path)) continue;
    for (const StoreEntry& entry : key.entries) {
      if (SameStoreName(entry.name, name)) return &entry.value;
    }
    return nullptr;
  }
  return nullptr;
}

bool SetStoreValue(StoreDocument& document, std::string_view path, std::string_view name,
                   const StoreValue& value) {
  // Checked before anything is touched, so a refusal leaves the document as it was, without a new
  // empty key.
  if (value.data.size() > LargestStoreValue || !IsWritablePath(path) || !IsWritableName(name)) return false;
  StoreKey* key = FindKey(document, path);
  if (key == nullptr) {
    document.keys.push_back(StoreKey{std::string(path), {}});
    // Taken after the push_back, which may move the keys in memory.
    key = &document.keys.back();
  }
  SetEntry(*key, name, value);
  return true;
}

}  // namespace platform
