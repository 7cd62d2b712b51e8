#include "sysinfo/messagetext.h"

#include "bridges/langclient.h"
#include "platform/codepage.h"

namespace {

constexpr size_t kCodeSize = 7;

}  // namespace

std::string MessageOf(std::string_view code, std::string_view parameter) {
  std::string message(code);
  if (!parameter.empty()) message.append("  ;").append(parameter);
  return message;
}

std::string GetMessageText(const std::string& text, bool flag) {
  if (IsMessageCode(text)) return LangGetString(text, !flag);
  return GetMappedText(text);
}

std::string GetMappedText(const std::string& text) { return LangGetMappedString(text); }

std::string ToDisplayCharset(const std::string& text) {
  if (LangGetCurrentCharset() != platform::kCodePageBig5) return text;
  // The client answers a failed conversion with the empty text; an error box must not go blank.
  std::string converted = LangBig52Gb(text);
  return converted.empty() ? text : converted;
}

std::string FormatCodedMessage(const std::string& text) {
  if (!IsMessageCode(text)) return text;
  std::string message = GetMessageText(text, true);
  // No text for the code (the lookup gave the text back): the code once, not twice.
  if (message == text) return text;
  return text.substr(0, kCodeSize) + ' ' + message;
}
