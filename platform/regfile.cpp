/*
 * Reads and writes registry keys as REGEDIT4 text and holds them as a tree of RegKey. Parser takes
 * the text a line at a time through LineReader: each key line makes the key it names current,
 * creating any missing keys on the way, and each value line after it sets a value on that key.
 * WriteRegText walks the tree depth first and writes a section of each key's full path and its
 * values. Names are compared in folded form, with ASCII letters lowered and double-byte characters
 * left as they are. That folded form keys both the subkey map and the value index. Values keep the
 * order in which they were added; subkeys are listed in folded-name order.
 */
#include "platform/regfile.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/mbcs.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kHeaderUnicode = "Windows Registry Editor Version 5.00";
constexpr std::string_view kNewLine = "\r\n";

// A lead byte can only be told from a trail byte by its position, so the text is walked from its
// start. The result is true when the last character counted is a single byte that is a lead byte,
// which is a double-byte character cut off at the end.
bool EndsWithLoneLead(std::string_view text) {
  size_t i = 0;
  size_t last = 0;
  while (i < text.size()) {
    last = mbcs::CharLength(text, i);
    i += last;
  }
  return !text.empty() && last == 1 && mbcs::IsLeadByte(text.back());
}

// A name as a message quotes it: whole up to 64 bytes, else its start and "...", so that a
// damaged file's message stays short.
std::string Quoted(std::string_view name) {
  constexpr size_t kShown = 64;
  size_t end = 0;
  while (end < name.size() && end + mbcs::CharLength(name, end) <= kShown) end += mbcs::CharLength(name, end);
  return "\"" + std::string(name.substr(0, end)) + (end < name.size() ? "...\"" : "\"");
}

bool HasLineBreakOrNul(std::string_view text) {
  // The length 3 is needed: a view built from the literal as a C string would end at its first
  // byte, the NUL, and match nothing.
  return text.find_first_of(std::string_view("\0\r\n", 3)) != text.npos;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // Only text is folded, so the prefix must already be in folded (lower-case) form, as "dword:"
  // and "hex" are.
  return text.size() >= prefix.size() && FoldRegName(text.substr(0, prefix.size())) == prefix;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads 1 to 8 hexadecimal digits from the start of text; false when there are none or more.
bool ReadHexNumber(std::string_view& text, DWORD& value) {
  size_t count = 0;
  value = 0;
  while (count < text.size() && HexDigit(text[count]) >= 0) {
    // A ninth digit is refused before it is shifted in, so the value never overflows the 32 bits:
    // "ffffffff" gives 0xFFFFFFFF, while "1ffffffff" is false.
    if (count == 8) return false;
    value = value << 4 | static_cast<DWORD>(HexDigit(text[count]));
    ++count;
  }
  text.remove_prefix(count);
  return count > 0;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const size_t length = mbcs::CharLength(text, i);
    // Only a backslash or quote that is a character of its own is escaped. A 0x5C trail byte of a
    // double-byte character is copied unchanged, which matches how ReadQuoted reads it back.
    if (length == 1 && (text[i] == '\\' || text[i] == '"')) out += '\\';
    out.append(text, i, length);
    i += length;
  }
  out += '"';
}

void AppendHex(std::string& out, std::string_view data) {
  static const char kDigits[] = "0123456789abcdef";
  // The width is measured from the last line break already in out, so the value's name and the
  // "hex:" before the bytes count toward it.
  size_t lineStart = out.rfind('\n');
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  for (size_t i = 0; i < data.size(); ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
    if (i + 1 == data.size()) break;
    out += ',';
    // After a comma, a line past 76 bytes breaks with a backslash and a two-space indent.
    // lineStart is set two bytes back so that the indent counts toward the new line's width.
    if (out.size() - lineStart > 76) {
      out += "\\\r\n  ";
      lineStart = out.size() - 2;
    }
  }
}

bool IsQuotableText(const RegValue& value) {
  // Only REG_SZ data that ends in its NUL, with no inner NUL or line break and no cut-off lead
  // byte, can be written as a quoted text. Any other string data falls through to the hex(1) form,
  // so its bytes come back unchanged when the text is read.
  if (value.type != REG_SZ || value.data.empty() || value.data.back() != '\0') return false;
  const std::string_view body(value.data.data(), value.data.size() - 1);
  return !HasLineBreakOrNul(body) && !EndsWithLoneLead(body);
}

void AppendValue(std::string& out, const RegValue& value) {
  if (value.name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, value.name);
  }
  out += '=';
  if (IsQuotableText(value)) {
    AppendQuoted(out, std::string_view(value.data.data(), value.data.size() - 1));
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    DWORD number = 0;
    // The four bytes are read little-endian: the bytes 78 56 34 12 give dword:12345678. The number
    // is always written as eight digits, with leading zeros.
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(value.data[i]);
    static const char kDigits[] = "0123456789abcdef";
    out += "dword:";
    for (int shift = 28; shift >= 0; shift -= 4) out += kDigits[(number >> shift) & 15];
  } else {
    // REG_BINARY is written as "hex:". Any other type is written as hex(<type>): with the type in
    // hexadecimal and no leading zeros; type 7 gives hex(7):. The do-while writes at least one
    // digit, so type 0 gives hex(0):.
    if (value.type == REG_BINARY) {
      out += "hex:";
    } else {
      static const char kDigits[] = "0123456789abcdef";
      std::string type;
      DWORD number = value.type;
      do {
        type.insert(type.begin(), kDigits[number & 15]);
        number >>= 4;
      } while (number != 0);
      out += "hex(" + type + "):";
    }
    AppendHex(out, value.data);
  }
  out += kNewLine;
}

// path holds the parent's path. The key's name is added to it, and the path is cut back after the
// subtree, so all the keys share one buffer. A root key gets a section of its own only when it has
// values; its subkeys' sections carry the full path either way.
void AppendKey(std::string& out, const RegKey& key, std::string& path, bool isRoot) {
  const size_t pathLength = path.size();
  if (!path.empty()) path += '\\';
  path += key.name();
  if (!isRoot || !key.values().empty()) {
    out += '[';
    out += path;
    out += ']';
    out += kNewLine;
    for (const RegValue& value : key.values()) AppendValue(out, value);
    out += kNewLine;
  }
  for (size_t i = 0; i < key.SubkeyCount(); ++i) AppendKey(out, key.SubkeyAt(i), path, false);
  path.resize(pathLength);
}

// Reads the lines of a text one at a time, counting them; a CR before the LF is dropped.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // When the text has no final LF, pos_ moves past the end and the next call returns false. A
    // text ending in LF yields no extra empty line.
    pos_ = end + 1;
    ++number_;
    return true;
  }
  size_t number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t number_ = 0;
};

// current_ is the key named by the latest key line, and a value line before any key line is
// refused. Fail records the number of the line last read. For a hex value with continuation lines,
// that is the last continuation line.
class Parser {
 public:
  Parser(std::string_view text, RegKey& top, RegParseError& error) : lines_(text), top_(top), error_(error) {}

  bool Run() {
    std::string_view line;
    bool header = false;
    while (lines_.Next(line)) {
      // A UTF-8 byte-order mark is dropped from the first line only. A UTF-16 mark on that line
      // refuses the whole text.
      if (lines_.number() == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
      if (lines_.number() == 1 && (line.substr(0, 2) == "\xFF\xFE" || line.substr(0, 2) == "\xFE\xFF")) {
        return Fail("the text is UTF-16; it must be in the ANSI code page (REGEDIT4)");
      }
      const std::string_view trimmed = TrimRight(TrimLeft(line));
      if (trimmed.empty() || trimmed.front() == ';') continue;
      if (!header) {
        // The first line that is neither empty nor a comment must be a header. The version 5
        // header is accepted as well, but the lines after it are still read as bytes in the ANSI
        // code page.
        if (trimmed != kHeader && trimmed != kHeaderUnicode)
          return Fail("the first line must be \"REGEDIT4\"");
        header = true;
        continue;
      }
      if (trimmed.front() == '[') {
        if (!ReadKeyLine(trimmed)) return false;
      } else if (trimmed.front() == '"' || trimmed.front() == '@') {
        if (!ReadValueLine(trimmed)) return false;
      } else {
        return Fail("a line must be a key in [ ], a value, a comment or empty");
      }
    }
    return true;
  }

 private:
  bool Fail(std::string message) {
    error_.line = lines_.number();
    error_.message = std::move(message);
    return false;
  }

  bool ReadKeyLine(std::string_view line) {
    if (line.back() != ']') return Fail("a key line must end with ']'");
    const std::string_view path = line.substr(1, line.size() - 2);
    // The caller has already checked that the line starts with '['. "[]" leaves an empty path,
    // which SplitRegPath turns into no parts and is then refused.
    if (!path.empty() && path.front() == '-') return Fail("deleting keys is not part of the stored form");
    // The root and at most kRegMaxDepth keys below it; a deeper path is not cut further.
    const std::optional<std::vector<std::string>> parts = SplitRegPath(path, kRegMaxDepth + 1);
    if (!parts || parts->empty()) return Fail("the key path is empty or too deep");
    const std::string root = FoldRegName((*parts)[0]);
    const auto known = std::find_if(std::begin(kRegRootNames), std::end(kRegRootNames),
                                    [&](std::string_view name) { return FoldRegName(name) == root; });
    if (known == std::end(kRegRootNames)) return Fail("unknown root key " + Quoted((*parts)[0]));
    // The root is added under its spelling in kRegRootNames, not the file's. Add returns an
    // existing key, so a repeated key line reopens the same key, and later values merge with or
    // replace earlier ones.
    current_ = &top_.Add(*known);
    for (size_t i = 1; i < parts->size(); ++i) {
      if (!IsValidRegKeyName((*parts)[i])) return Fail("key name " + Quoted((*parts)[i]) + " is not valid");
      current_ = &current_->Add((*parts)[i]);
    }
    return true;
  }

  // Reads a quoted text starting at text[0] == '"'; text is left after the closing quote.
  bool ReadQuoted(std::string_view& text, std::string& out) {
    out.clear();
    size_t i = 1;
    while (true) {
      if (i >= text.size()) return Fail("a quoted text has no closing '\"'");
      const size_t length = mbcs::CharLength(text, i);
      const char c = text[i];
      if (length == 1 && c == '"') break;
      if (length == 1 && c == '\\') {
        if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
          return Fail("only \\\\ and \\\" may follow a '\\' in a quoted text");
        }
        out += text[i + 1];
        i += 2;
        continue;
      }
      if (c == '\0') return Fail("a quoted text holds a NUL byte");
      out.append(text, i, length);
      i += length;
    }
    text.remove_prefix(i + 1);
    return true;
  }

  // Spaces and tabs may stand around bytes and commas; "01, ff" gives the bytes 0x01 0xFF. An
  // empty text gives empty data ("hex:"), while a single digit or a trailing comma is refused.
  bool ReadHexBytes(std::string_view text, std::string& data) {
    data.clear();
    text = TrimLeft(text);
    while (!text.empty()) {
      if (text.size() < 2 || HexDigit(text[0]) < 0 || HexDigit(text[1]) < 0) {
        return Fail("hex data must be two-digit bytes separated by ','");
      }
      data += static_cast<char>(HexDigit(text[0]) << 4 | HexDigit(text[1]));
      text = TrimLeft(text.substr(2));
      if (text.empty()) break;
      if (text.front() != ',') return Fail("hex data must be two-digit bytes separated by ','");
      text = TrimLeft(text.substr(1));
      if (text.empty()) return Fail("hex data ends with ','");
    }
    return true;
  }

  // Joins a hex value's continued lines ("...,\" then "  ...") into one text.
  bool JoinContinuations(std::string_view first, std::string& joined) {
    joined.assign(TrimRight(first));
    while (!joined.empty() && joined.back() == '\\') {
      joined.pop_back();
      std::string_view next;
      if (!lines_.Next(next)) return Fail("a hex value continues past the end of the text");
      joined += TrimRight(TrimLeft(next));
    }
    return true;
  }

  bool ReadValueLine(std::string_view line) {
    if (current_ == nullptr) return Fail("a value stands before the first key");
    RegValue value;
    std::string_view rest = line;
    if (rest.front() == '@') {
      rest.remove_prefix(1);
    } else {
      if (!ReadQuoted(rest, value.name)) return false;
      // '@' is the default value, whose name is empty. A quoted name must therefore not be empty,
      // since "" would name that same value.
      if (value.name.empty() || !IsValidRegValueName(value.name)) return Fail("the value name is not valid");
    }
    rest = TrimLeft(rest);
    if (rest.empty() || rest.front() != '=') return Fail("'=' must follow the value name");
    rest = TrimLeft(rest.substr(1));

    if (!rest.empty() && rest.front() == '"') {
      std::string text;
      if (!ReadQuoted(rest, text)) return false;
      if (!TrimRight(rest).empty()) return Fail("text follows the closing '\"'");
      value.type = REG_SZ;
      value.data = std::move(text);
      // The text is stored with its terminating NUL, as IsQuotableText expects when the value is
      // written.
      value.data += '\0';
    } else if (StartsWithIgnoringCase(rest, "dword:")) {
      rest.remove_prefix(6);
      DWORD number = 0;
      if (!ReadHexNumber(rest, number) || !TrimRight(rest).empty()) {
        return Fail("dword: must be followed by 1 to 8 hexadecimal digits");
      }
      value.type = REG_DWORD;
      for (int i = 0; i < 4; ++i) value.data += static_cast<char>(number >> (8 * i) & 0xFF);
    } else if (StartsWithIgnoringCase(rest, "hex")) {
      rest.remove_prefix(3);
      // A plain "hex:" is REG_BINARY, while "hex(n):" takes its type from up to eight hexadecimal
      // digits.
      value.type = REG_BINARY;
      if (!rest.empty() && rest.front() == '(') {
        rest.remove_prefix(1);
        if (!ReadHexNumber(rest, value.type) || rest.empty() || rest.front() != ')') {
          return Fail("hex( must be followed by a hexadecimal type and ')'");
        }
        rest.remove_prefix(1);
      }
      if (rest.empty() || rest.front() != ':') return Fail("':' must follow hex");
      std::string joined;
      if (!JoinContinuations(rest.substr(1), joined)) return false;
      if (!ReadHexBytes(joined, value.data)) return false;
    } else if (!rest.empty() && rest.front() == '-') {
      return Fail("deleting values is not part of the stored form");
    } else {
      return Fail("the value's data must be a quoted text, dword: or hex:");
    }
    // SetValue replaces an earlier value of the same folded name, so within a key the last line
    // for a name wins.
    current_->SetValue(std::move(value));
    return true;
  }

  LineReader lines_;
  RegKey& top_;
  RegParseError& error_;
  RegKey* current_ = nullptr;
};

}  // namespace

namespace {

// Writes the folded name to out, which holds name.size() bytes.
void FoldInto(std::string_view name, char* out) {
  // Only one-byte characters are lowered. Both bytes of a double-byte character are copied
  // unchanged, so a trail byte in the range 'A' to 'Z' keeps its case. The output has the same
  // length as the input.
  for (size_t i = 0; i < name.size();) {
    const size_t length = mbcs::CharLength(name, i);
    out[i] = length == 1 ? ascii::ToLower(name[i]) : name[i];
    if (length == 2) out[i + 1] = name[i + 1];
    i += length;
  }
}

// The folded form of a name for a look-up: names of up to kShort bytes (every key name) are
// folded into the object itself, longer ones into a string.
class FoldedName {
 public:
  // Short names are folded into the object itself, so a look-up needs no heap allocation.
  explicit FoldedName(std::string_view name) {
    if (name.size() <= kShort) {
      FoldInto(name, short_);
      view_ = std::string_view(short_, name.size());
    } else {
      long_ = FoldRegName(name);
      view_ = long_;
    }
  }
  // Copying is deleted because view_ may point into short_; a copy's view would point into the old
  // object's buffer.
  FoldedName(const FoldedName&) = delete;
  FoldedName& operator=(const FoldedName&) = delete;

  std::string_view view() const { return view_; }

 private:
  static constexpr size_t kShort = 256;
  char short_[kShort];
  std::string long_;
  std::string_view view_;
};

}  // namespace

std::string FoldRegName(std::string_view name) {
  std::string folded(name.size(), '\0');
  FoldInto(name, folded.data());
  return folded;
}

// The path is split only at backslashes that are characters of their own, and empty pieces are
// kept. An empty path gives an empty vector, not nullopt. With maxParts 1, "A\B" gives nullopt;
// with 2 it gives A and B. "HKEY\A\" gives a last part that is empty, which IsValidRegKeyName then
// refuses.
std::optional<std::vector<std::string>> SplitRegPath(std::string_view path, size_t maxParts) {
  std::vector<std::string> parts;
  if (path.empty()) return parts;
  size_t start = 0;
  for (size_t i = 0; i < path.size();) {
    const size_t length = mbcs::CharLength(path, i);
    if (length == 1 && path[i] == '\\') {
      if (parts.size() + 2 > maxParts) return std::nullopt;  // this piece and the rest after it
      parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
    i += length;
  }
  if (parts.size() + 1 > maxParts) return std::nullopt;
  parts.emplace_back(path.substr(start));
  return parts;
}

bool IsValidRegKeyName(std::string_view name) {
  // A key name must also not be "." or "..". A backslash is looked for as a character only, so a
  // 0x5C trail byte is allowed.
  return !name.empty() && name.size() <= kRegMaxKeyName && name != "." && name != ".." &&
         !HasLineBreakOrNul(name) && !EndsWithLoneLead(name) && mbcs::Find(name, "\\") == std::string_view::npos;
}

bool IsValidRegValueName(std::string_view name) {
  // The empty name is allowed here, since it is the default value.
  return name.size() <= kRegMaxValueName && !HasLineBreakOrNul(name) && !EndsWithLoneLead(name);
}

RegKey::RegKey(std::string name) : name_(std::move(name)) {}
RegKey::RegKey(RegKey&&) noexcept = default;
RegKey& RegKey::operator=(RegKey&&) noexcept = default;
RegKey::~RegKey() = default;

const RegKey& RegKey::SubkeyAt(size_t index) const {
  // order_ is rebuilt lazily from the map, so subkeys are listed in folded-name byte order. The
  // index is not checked and must be below SubkeyCount.
  if (order_.size() != subkeys_.size()) {  // Add and Remove clear it
    order_.clear();
    order_.reserve(subkeys_.size());
    for (const auto& entry : subkeys_) order_.push_back(entry.second.get());
  }
  return *order_[index];
}

RegKey* RegKey::Find(std::string_view name) {
  return const_cast<RegKey*>(static_cast<const RegKey*>(this)->Find(name));
}

const RegKey* RegKey::Find(std::string_view name) const {
  auto it = subkeys_.find(FoldedName(name).view());
  return it == subkeys_.end() ? nullptr : it->second.get();
}

// An existing key of the same folded name is returned as it is, keeping its first spelling.
// lower_bound finds the key or gives the insertion hint in one search. Each key lives in its own
// heap object, so the reference returned stays valid across later Adds, as the Parser's current_
// needs.
RegKey& RegKey::Add(std::string_view name) {
  std::string folded = FoldRegName(name);
  auto it = subkeys_.lower_bound(folded);
  if (it != subkeys_.end() && it->first == folded) return *it->second;
  auto key = std::make_unique<RegKey>(std::string(name));
  RegKey& added = *key;
  subkeys_.emplace_hint(it, std::move(folded), std::move(key));
  order_.clear();
  return added;
}

bool RegKey::Remove(std::string_view name) {
  // order_ is cleared because it may hold a pointer to the removed key.
  if (subkeys_.erase(FoldRegName(name)) == 0) return false;
  order_.clear();
  return true;
}

const RegValue* RegKey::FindValue(std::string_view name) const {
  auto it = valueIndex_.find(FoldedName(name).view());
  return it == valueIndex_.end() ? nullptr : &values_[it->second];
}

void RegKey::SetValue(RegValue value) {
  std::string folded = FoldRegName(value.name);
  auto it = valueIndex_.lower_bound(folded);
  // An existing value keeps its first name spelling; only its type and data are replaced.
  if (it != valueIndex_.end() && it->first == folded) {
    RegValue& existing = values_[it->second];
    existing.type = value.type;
    existing.data = std::move(value.data);
    return;
  }
  values_.push_back(std::move(value));
  // When the index insert throws, the pushed value is taken back, so values_ and valueIndex_ keep
  // the same count.
  try {
    valueIndex_.emplace_hint(it, std::move(folded), values_.size() - 1);
  } catch (...) {
    values_.pop_back();
    throw;
  }
}

bool RegKey::RemoveValue(std::string_view name) {
  auto it = valueIndex_.find(FoldRegName(name));
  if (it == valueIndex_.end()) return false;
  const size_t position = it->second;
  valueIndex_.erase(it);
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(position));
  // Erasing shifts every later value down by one, so every index past the erased position is
  // lowered to match.
  for (auto& entry : valueIndex_) {
    if (entry.second > position) --entry.second;
  }
  return true;
}

bool ParseRegText(std::string_view text, RegKey& top, RegParseError& error) {
  // On failure, top keeps the keys and values added by the lines before the failing one.
  return Parser(text, top, error).Run();
}

std::string WriteRegText(const RegKey& top) {
  // The header is always REGEDIT4 followed by an empty line, whichever header the text was read
  // with.
  std::string out(kHeader);
  out += kNewLine;
  out += kNewLine;
  std::string path;
  for (size_t i = 0; i < top.SubkeyCount(); ++i) AppendKey(out, top.SubkeyAt(i), path, true);
  return out;
}

}  // namespace platform
