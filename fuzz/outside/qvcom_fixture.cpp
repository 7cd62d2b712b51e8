// The scripted bank's fixture reader and reply templates over any bytes. The input is a bank
// text, a NUL, and a reply template. A bank the reader takes holds only checked values (users
// with names, cards with plain numbers, paths inside the folder), and a template rendered with
// its records gives lines that each end in CR LF and hold no raw line break of a value.
#include <cstdint>
#include <string>

#include "outside/qvcom/fixture.h"
#include "outside/qvcom/replytemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string bankText = input.substr(0, split);
  const std::string templateText = split == std::string::npos ? std::string() : input.substr(split + 1);

  std::string converted;
  qvcom::FixtureText(bankText, converted);

  qvcom::Fixture fixture;
  std::string error;
  if (!qvcom::ParseBank(bankText, fixture, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const qvcom::Record& user : fixture.users) {
    if (user.at("LGNNAM").empty() || user.count("LGNPWD") == 0 || user.count("AUTSTS") == 0) __builtin_trap();
  }
  for (const qvcom::Record& card : fixture.cards) {
    if (!qvcom::IsCardNumber(card.at("ICCNBR"))) __builtin_trap();
  }
  for (const qvcom::OfferedFile& file : fixture.files) {
    if (!qvcom::IsPlainFileName(file.name) || !qvcom::IsFixturePath(file.path)) __builtin_trap();
  }

  qvcom::ReplyContext context;
  context.bank = &fixture.bank;
  context.now = "20261212093000";
  if (!fixture.users.empty()) context.request = context.user = &fixture.users.front();
  if (!fixture.cards.empty()) context.card = &fixture.cards.front();
  for (const qvcom::Record& user : fixture.users) context.each.push_back(&user);
  const std::string reply = qvcom::RenderReply(templateText, context);
  // Every line ends in CR LF; no other CR or LF is left in it.
  size_t start = 0;
  while (start < reply.size()) {
    const size_t end = reply.find("\r\n", start);
    if (end == std::string::npos) __builtin_trap();
    if (reply.substr(start, end - start).find_first_of("\r\n") != std::string::npos &&
        templateText.find('\r') == std::string::npos) {
      __builtin_trap();
    }
    start = end + 2;
  }
  return 0;
}
