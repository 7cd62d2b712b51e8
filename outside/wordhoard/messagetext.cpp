#include "outside/wordhoard/messagetext.h"

namespace wordhoard {

bool ParseMessageRequest(std::string_view text, MessageRequest& request) {
  if (text.size() < 7 || (text.size() > 7 && text[7] != ' ')) return false;
  request.code = text.substr(0, 7);
  request.parameters.clear();
  if (text.size() <= 8) return true;
  std::string_view rest = text.substr(8);
  constexpr std::string_view kSeparator = " ;";
  if (rest.substr(0, kSeparator.size()) != kSeparator) {
    request.parameters.push_back(rest);
    return true;
  }
  rest.remove_prefix(kSeparator.size());
  while (true) {
    const size_t next = rest.find(kSeparator);
    request.parameters.push_back(rest.substr(0, next));
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + kSeparator.size());
  }
  return true;
}

std::string PlaceParameters(std::string_view text, const std::vector<std::string_view>& parameters) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c != '%' || !(next == '%' || (next >= '1' && next <= '9'))) {
      out += c;
      continue;
    }
    ++i;
    if (next == '%') {
      out += '%';
      continue;
    }
    const size_t index = static_cast<size_t>(next - '1');
    if (index < parameters.size()) out.append(parameters[index]);
  }
  return out;
}

}  // namespace wordhoard
