// TIni::LoadFromStream of any text: names, keys and values come out trimmed, and a text within
// the limits of the form is written and read back to the same sections and the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ini.h"

namespace {

bool Trimmed(std::string_view text) { return text.empty() || (text.front() != ' ' && text.back() != ' '); }

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TIni ini;
  ini.LoadFromStream(text);
  bool withinLimits = true;
  for (const std::string& name : ini.ListSection()) {
    if (name.empty() || !Trimmed(name)) __builtin_trap();
    const TIni::PairList pairs = ini.GetSection(name);
    if (pairs.empty()) __builtin_trap();
    withinLimits = withinLimits && !HoldsLineBreak(name);
    for (const auto& [key, value] : pairs) {
      if (!Trimmed(key) || !Trimmed(value) || key.find('=') != std::string::npos) __builtin_trap();
      withinLimits = withinLimits && !HoldsLineBreak(key) && !HoldsLineBreak(value) && !key.starts_with('[');
    }
  }
  if (!withinLimits) return 0;

  const std::string written = ini.ToString();
  TIni reread;
  reread.LoadFromStream(written);
  if (reread.ToString() != written || reread.ListSection() != ini.ListSection()) __builtin_trap();
  for (const std::string& name : ini.ListSection()) {
    if (reread.GetSection(name) != ini.GetSection(name)) __builtin_trap();
  }
  return 0;
}
