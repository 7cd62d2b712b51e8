/*
 * Looks up a refusal case name in a fixed table of name and text pairs and returns its built-in
 * text. The search is linear, and an unknown name yields null. The fixture reader relies on that
 * null to refuse an ERRORS record whose CASE is not one of these names.
 */
#include "outside/qvcom/errortexts.h"

#include <utility>

namespace qvcom {

const char* DefaultErrorText(const std::string& errorCase) {
  // The table and its string literals have static storage, so a returned pointer stays valid for
  // the whole run.
  static const std::pair<const char*, const char*> kTexts[] = {
      {"NOCONN", "NCB0101 Cannot connect to the server."},
      {"TIMEOUT", "NCB0102 The server did not answer in time."},
      {"NOSESSION", "NCB0000 No session is open."},
      {"NOTBOUND", "NCB0009 The thread is not bound to the session."},
      {"THREAD", "NCB0008 No such thread."},
      {"NOLOGIN", "NCB0003 The user has not logged in."},
      {"USER", "NCB1002 Unknown login name."},
      {"PASSWORD", "NCB1001 Wrong login name or password."},
      {"NAMETAKEN", "NCB1003 The login name is taken."},
      {"CARD", "NCB3001 Unknown card."},
      {"CERT", "NCB3002 The certificate does not belong to the card."},
      {"UNBOUND", "NCB3101 The card is not bound to the login name."},
      {"RENEW", "NCB3003 The renewal request is empty."},
      {"NOFILE", "NCB2002 No such file."},
      {"WRITE", "NCB2003 The file could not be saved."},
      {"NOURL", "NCB0404 No such address."},
      {"NOREPLY", "NCB9001 Unknown transaction."},
      {"REQUEST", "NCB9002 Malformed request."},
  };
  // The comparison is exact and case-sensitive: "password" matches nothing and the function
  // returns null.
  for (const auto& [name, text] : kTexts) {
    if (errorCase == name) return text;
  }
  return nullptr;
}

}  // namespace qvcom
