// TIniPlus::LoadStream of any text (the first byte sets replaceRet), then write and read again:
// everything the record text can carry comes back, and the line-break pass is undone by the
// reader where it is reversible. One target per edition: each has its own line-break tokens and
// ReplaceRetChar.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/iniplus.h"
#include "util/linebreak.h"
#include "util/strutil.h"

namespace {

const std::string kCrToken(linebreak::kCrToken);
const std::string kLfToken(linebreak::kLfToken);

using Sections = std::map<std::string, TIniPlus::RecordList>;

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Within the limits of the form: names and keys without line breaks, keys without "=" or
// " ;", not starting with ';' or '#', and no first key of a line starting with a blank (the
// reader trims the line).
bool WithinLimits(TIniPlus& ini) {
  for (const std::string& name : ini.ListSectionName()) {
    if (name.empty() || HoldsLineBreak(name)) return false;
    for (const TIniPlus::Record& record : ini[name]) {
      if (!record.empty() && record.begin()->first.starts_with(' ')) return false;
      for (const auto& [key, value] : record) {
        if (HoldsLineBreak(key) || key.find('=') != std::string::npos ||
            key.find(" ;") != std::string::npos) {
          return false;
        }
        if (key.starts_with(';') || key.starts_with('#')) return false;
        if (value.find(" ;") != std::string::npos) return false;
      }
    }
  }
  return true;
}

// The value as it reads back: QVBase turns a lone CR into CR LF, QVBaseV1 every lone CR or LF.
std::string ReadBack(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
      out += "\r\n";
      ++i;
    } else if (c == '\r' || (c == '\n' && QV_EDITION_V1)) {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// What reading the written text gives: records without fields vanish (" ;" reads as a
// comment), and so does a last section left without records.
Sections Expected(TIniPlus& ini) {
  Sections sections;
  for (const std::string& name : ini.ListSectionName()) {
    TIniPlus::RecordList& records = sections[name];
    for (const TIniPlus::Record& record : ini[name]) {
      if (record.empty()) continue;
      TIniPlus::Record& copy = records.emplace_back();
      for (const auto& [key, value] : record) copy[key] = ReadBack(value);
    }
  }
  if (!sections.empty() && sections.rbegin()->second.empty()) sections.erase(std::prev(sections.end()));
  return sections;
}

Sections AsSections(TIniPlus& ini) {
  Sections sections;
  for (const std::string& name : ini.ListSectionName()) sections[name] = ini[name];
  return sections;
}

void CheckReplaceRetChar(const std::string& text) {
#if QV_EDITION_V1
  const std::string replaced = TIniPlus::ReplaceRetChar(text, kCrToken);
#else
  const std::string replaced = TIniPlus::ReplaceRetChar(text, kCrToken, kLfToken);
#endif
  // Without tokens in the text and without lone CRs, turning the tokens back undoes the pass.
  if (text.find('<') != std::string::npos) return;
  for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', cr + 1)) {
    if (cr + 1 == text.size() || text[cr + 1] != '\n') return;
  }
  std::string back = StrUtil::Replace(replaced, kCrToken, "\r\n");
  back = StrUtil::Replace(back, kLfToken, "\n");
  if (back != text) __builtin_trap();
}

int Run(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool replaceRet = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckReplaceRetChar(text);

  TIniPlus ini;
  ini.LoadStream(text, replaceRet);
  for (const std::string& name : ini.ListSectionName()) {
    if (name.empty()) __builtin_trap();
  }
  if (!WithinLimits(ini)) return 0;

  const std::string written = ini.ToStream();
  TIniPlus reread;
  reread.LoadStream(written, false);
  if (AsSections(reread) != Expected(ini)) __builtin_trap();
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return Run(data, size); }
