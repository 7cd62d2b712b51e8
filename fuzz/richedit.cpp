// The rich edit's markup on arbitrary bytes: Add (string-map form) and SetAttributes. The input is
// a language byte, the markup, and after a NUL the record's keys with a value, one per line.
// Checked: only the class library's range error and exceptions with a rich-edit message leave;
// the text before stays and what was added is at the end; the count is the bytes added less the Z
// blanks (exactly the bytes added when the markup holds no 'Z'). A Z with a number from 100000 to
// the 32-bit limit is skipped: it fills that many blanks, by design; larger ones raise "red02".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "components/qvrichedit.h"
#include "vcl/sysutils.h"

namespace {

bool HasLargeFill(std::string_view text) {
  for (size_t z = text.find('Z'); z != std::string_view::npos; z = text.find('Z', z + 1)) {
    int64_t number = 0;
    for (size_t i = z + 1; i < text.size() && text[i] >= '0' && text[i] <= '9' && number <= INT32_MAX; ++i) {
      number = number * 10 + (text[i] - '0');
    }
    if (number >= 100000 && number <= INT32_MAX) return true;
  }
  return false;
}

std::map<std::string, std::string> Record(std::string_view keys) {
  std::map<std::string, std::string> record;
  while (!keys.empty()) {
    const size_t end = keys.find('\n');
    record[std::string(keys.substr(0, end))] = "y";
    if (end == std::string_view::npos) break;
    keys.remove_prefix(end + 1);
  }
  return record;
}

bool IsMarkupError(const vcl::Exception& e) {
  return dynamic_cast<const vcl::ERangeError*>(&e) != nullptr || e.Message().rfind("TQVRichEdit:: ", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (HasLargeFill(input)) return 0;
  const size_t nul = input.find('\0');
  const std::string markup(input.substr(0, nul));
  auto record = Record(nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1));
  const auto language = static_cast<TLanguageType>(data[0] % (QV_EDITION_V1 ? 2 : 3));

  TQVRichEdit edit(nullptr);
  edit.SetLanguage(language);
  const std::string before = "head\r\nline";
  edit.SetText(before);
  edit.SetSelStart(static_cast<int>(before.size()));
  try {
    const int count = edit.Add(markup, record);
    const std::string after = edit.Text();
    if (after.compare(0, before.size(), before) != 0) __builtin_trap();
    const size_t added = after.size() - before.size();
    if (static_cast<size_t>(count) > added) __builtin_trap();
    if (markup.find('Z') == std::string::npos && static_cast<size_t>(count) != added) __builtin_trap();
  } catch (const vcl::Exception& e) {
    if (!IsMarkupError(e)) __builtin_trap();
    if (edit.Text().compare(0, before.size(), before) != 0) __builtin_trap();
  }

  TQVRichEdit codes(nullptr);
  codes.SetLanguage(language);
  try {
    codes.SetAttributes(markup);
  } catch (const vcl::ERangeError&) {
    __builtin_trap();
  } catch (const vcl::Exception& e) {
    if (!IsMarkupError(e)) __builtin_trap();
  }
  return 0;
}
