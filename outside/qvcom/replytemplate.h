// Reply templates: the record text a transaction answers, with placeholders for what the call
// brought.
//
// A placeholder ${NAME} stands for the field NAME of the request's first record;
// ${USER.NAME} for a field of the user the call names, ${CARD.NAME} of the card it names,
// ${BANK.NAME} of the BANK record (${BANK.NOW}: the server clock as yyyymmddhhmmss). A line
// holding ${EACH.NAME} is written once for every user bound to the call's card, NAME taken
// from that user, and left out when none is. An absent field gives the empty text; a "${"
// without its "}" stays as written. Values go in with their line breaks as the record text's
// tokens. Every line of the reply ends in CR LF, whatever ended it in the template.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qvcom {

struct ReplyContext {
  using Record = std::map<std::string, std::string>;
  const Record* request = nullptr;
  const Record* user = nullptr;
  const Record* card = nullptr;
  const Record* bank = nullptr;
  std::string now;                  // the server clock, yyyymmddhhmmss
  std::vector<const Record*> each;  // the users bound to the card
};

std::string RenderReply(const std::string& text, const ReplyContext& context);

}  // namespace qvcom
