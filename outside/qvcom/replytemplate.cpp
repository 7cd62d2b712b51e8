/*
 * Renders a reply template line by line: RenderReply cuts the text at LF, drops a CR before it,
 * and hands each line to RenderLine, which copies the text between placeholders and puts in the
 * value Value finds for each ${...}. A line holding "${EACH." is rendered once per record in
 * context.each, with that record as the EACH scope, so it yields nothing when each is empty. Each
 * rendered line gets CR LF.
 */
#include "outside/qvcom/replytemplate.h"

#include <string_view>

#include "text/mbcs.h"
#include "util/linebreak.h"

namespace qvcom {

namespace {

using Record = ReplyContext::Record;

constexpr std::string_view kOpen = "${";
constexpr std::string_view kEach = "${EACH.";

std::string OptionalField(const Record* record, std::string_view key) {
  if (record == nullptr) return "";
  auto it = record->find(std::string(key));
  return it == record->end() ? "" : it->second;
}

std::string Value(std::string_view name, const ReplyContext& context, const Record* each) {
  // Gives the rest of name after the scope prefix, or an empty view when the prefix is absent; so
  // ${USER.} with nothing after the dot falls through to the request field named "USER.".
  auto scoped = [&](std::string_view scope) {
    return name.substr(0, scope.size()) == scope ? name.substr(scope.size()) : std::string_view();
  };
  if (auto key = scoped("USER."); !key.empty()) return OptionalField(context.user, key);
  if (auto key = scoped("CARD."); !key.empty()) return OptionalField(context.card, key);
  if (auto key = scoped("EACH."); !key.empty()) return OptionalField(each, key);
  if (auto key = scoped("BANK."); !key.empty())
    return key == "NOW" ? context.now : OptionalField(context.bank, key);
  return OptionalField(context.request, name);
}

void RenderLine(std::string_view line, const ReplyContext& context, const Record* each, std::string& out) {
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t open = line.find(kOpen, pos);
    // The brace is looked for only after an opening; if either is missing, the rest of the line is
    // copied as it stands.
    const size_t close = open == std::string_view::npos ? open : mbcs::Find(line, "}", open + kOpen.size());
    if (close == std::string_view::npos) {
      out.append(line.substr(pos));
      break;
    }
    out.append(line.substr(pos, open - pos));
    const std::string_view name = line.substr(open + kOpen.size(), close - open - kOpen.size());
    // Example: with request field NAME = "A", the line "x=${NAME};" becomes "x=A;\r\n".
    out += linebreak::ToTokens(Value(name, context, each), linebreak::kCrToken, linebreak::kLfToken);
    pos = close + 1;
  }
  out += "\r\n";
}

}  // namespace

std::string RenderReply(const std::string& text, const ReplyContext& context) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A final LF ends the loop with no extra empty line: "a\r\nb\n" gives "a\r\nb\r\n".
    start = end + 1;
    if (line.find(kEach) == std::string_view::npos) {
      RenderLine(line, context, nullptr, out);
      continue;
    }
    for (const Record* user : context.each) RenderLine(line, context, user, out);
  }
  return out;
}

}  // namespace qvcom
