/*
 * Implements TProperties as a std::map of unique keys to values. LoadFromStream fills it from text
 * by cutting lines at LF and handing each non-comment line to ParseLine, and ToString writes it
 * back as key=value CR LF lines. Load reads the whole file through the platform layer, creating it
 * empty when asked, before parsing. Save first runs CheckWritable over the comment and every entry
 * so that nothing is written that could not be read back the same, then replaces the file whole.
 * The index accessors walk the map in key order through EntryAt.
 */
#include "core/properties.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/lasterror.h"
#include "platform/paths.h"

namespace {

bool Holds(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

// The explicit length of 3 keeps the NUL inside the view; a plain literal would end before it.
constexpr std::string_view kLineBreakOrNul("\r\n\0", 3);

}  // namespace

TProperties::TProperties() = default;

TProperties::~TProperties() = default;

bool TProperties::Load(const std::string& path, bool create) {
  std::string text;
  // A file that exists but cannot be read is never created over.
  if (!platform::ReadWholeFile(path, text) && !(create && platform::CreateEmptyFile(path))) return false;
  // A length of -1 makes LoadFromStream stop at the first NUL of the file text.
  return LoadFromStream(text.c_str(), -1);
}

bool TProperties::Save(const std::string& path, const std::string& comment) {
  if (!CheckWritable(comment)) return false;
  std::string text;
  // LoadFromStream skips this line because it starts with '#', so the comment never comes back as
  // an entry.
  if (!comment.empty()) text += "#" + comment + "\r\n";
  text += ToString();
  return platform::ReplaceWholeFile(path, text);
}

bool TProperties::CheckWritable(const std::string& comment) const {
  // The thread's last error says what cannot be written, so the caller can show a clear error.
  if (Holds(comment, std::string_view("\n\0", 2))) {
    platform::SetLastError(platform::ERROR_INVALID_PARAMETER,
                           "the comment holds a line feed or a NUL byte; nothing was written");
    return false;
  }
  for (const auto& [key, value] : entries_) {
    // Reading splits at the first '=', so an '=' in a key would move the split, and a leading '#'
    // would turn the line into a comment.
    if (Holds(key, kLineBreakOrNul) || key.find('=') != std::string::npos || key.starts_with('#')) {
      platform::SetLastError(
          platform::ERROR_INVALID_PARAMETER,
          "a key holds '=', a line break or a NUL byte, or starts with '#'; nothing was written");
      return false;
    }
    if (Holds(value, kLineBreakOrNul)) {
      platform::SetLastError(
          platform::ERROR_INVALID_PARAMETER,
          "the value of key \"" + key + "\" holds a line break or a NUL byte; nothing was written");
      return false;
    }
  }
  return true;
}

bool TProperties::LoadFromStream(const char* data, int32_t length) {
  entries_.clear();
  if (data == nullptr) return true;
  // strnlen stops at a NUL inside the given length: a length of 10 with a NUL at byte 4 gives 4.
  const size_t size = length < 0 ? std::strlen(data) : ::strnlen(data, static_cast<size_t>(length));
  const std::string_view text(data, size);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // When no LF is left, start goes past the end and the loop stops, so a final LF adds no empty
    // line.
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // ParseLine empties the map on failure, so the entries read before a bad line are lost too.
    if (!ParseLine(std::string(line))) return false;
  }
  return true;
}

bool TProperties::ParseLine(const std::string& line) {
  const size_t equals = line.find('=');
  // Only the LF and one trailing CR have been cut off by LoadFromStream, so an inner CR fails
  // here, as in "a\rb=1".
  if (equals == std::string::npos || Holds(line, "\r\n")) {
    entries_.clear();
    return false;
  }
  // emplace leaves an existing key alone, so the first value of a repeated key wins.
  entries_.emplace(line.substr(0, equals), line.substr(equals + 1));
  return true;
}

std::string TProperties::ToString() const {
  size_t size = 0;
  // The 3 extra bytes of each entry are '=' and CR LF.
  for (const auto& [key, value] : entries_) size += key.size() + value.size() + 3;
  std::string text;
  text.reserve(size);
  for (const auto& [key, value] : entries_) {
    text += key;
    text += '=';
    text += value;
    text += "\r\n";
  }
  return text;
}

std::string TProperties::GetProperty(const std::string& key, const std::string& def) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? def : it->second;
}

std::string TProperties::operator[](const std::string& key) const { return GetProperty(key, ""); }

bool TProperties::AddProperty(const std::string& key, const std::string& value) {
  return entries_.emplace(key, value).second;
}

bool TProperties::ModifyProperty(const std::string& key, const std::string& value) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  it->second = value;
  return true;
}

void TProperties::RemoveProperty(const std::string& key) { entries_.erase(key); }

void TProperties::Clear() { entries_.clear(); }

bool TProperties::IsEmpty() const { return entries_.empty(); }

int32_t TProperties::GetSize() const { return static_cast<int32_t>(entries_.size()); }

std::map<std::string, std::string>::const_iterator TProperties::EntryAt(int32_t index) const {
  if (index >= GetSize()) return entries_.end();
  // A negative index is clamped to 0, so -5 gives the first entry; on an empty map that is end().
  return std::next(entries_.begin(), index < 0 ? 0 : index);
}

std::string TProperties::GetKey(int32_t index) const {
  const auto it = EntryAt(index);
  return it == entries_.end() ? std::string() : it->first;
}

std::string TProperties::GetProperty(int32_t index) const {
  const auto it = EntryAt(index);
  return it == entries_.end() ? std::string() : it->second;
}

std::string TProperties::GetKey(const std::string& value) const {
  for (const auto& [key, v] : entries_) {
    if (v == value) return key;
  }
  return std::string();
}

int32_t TProperties::IndexOf(const std::string& key) const {
  // find returns end() for an absent key, so the distance equals the entry count.
  return static_cast<int32_t>(std::distance(entries_.begin(), entries_.find(key)));
}

bool TProperties::ContainsKey(const std::string& key) const { return entries_.contains(key); }
