/*
 * Parses a message request into views over the caller's text and fills a message's placeholders
 * from them. The parameters point into that text, which must outlive PlaceParameters.
 */
#include "outside/wordhoard/messagetext.h"

#include <algorithm>

namespace wordhoard {

bool ParseMessageRequest(std::string_view text, MessageRequest& request) {
  if (text.size() < 7 || (text.size() > 7 && text[7] != ' ')) return false;
  request.code = text.substr(0, 7);
  request.parameters.clear();
  // Seven or eight bytes, a code with or without its blank, give no parameters.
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
    // Example: "QVSM049  ;a ;b" gives "a" and then "b".
    request.parameters.push_back(rest.substr(0, next));
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + kSeparator.size());
  }
  return true;
}

std::string PlaceParameters(std::string message, const std::vector<std::string_view>& parameters) {
  const std::string_view text = message;
  if (text.find('%') == std::string_view::npos) return message;
  std::string out;
  out.reserve(text.size() + 16);
  size_t from = 0;  // the start of the text not yet copied
  for (size_t percent = text.find('%'); percent != std::string_view::npos;
       percent = text.find('%', std::max(from, percent + 1))) {
    const char next = percent + 1 < text.size() ? text[percent + 1] : '\0';
    if (next != '%' && (next < '1' || next > '9')) continue;  // a '%' that stays
    out.append(text.substr(from, percent - from));
    if (next == '%') {
      out += '%';
    } else if (const auto index = static_cast<size_t>(next - '1'); index < parameters.size()) {
      out.append(parameters[index]);
    }
    from = percent + 2;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace wordhoard
