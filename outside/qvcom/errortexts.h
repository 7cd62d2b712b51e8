// The bank's refusals: each case has a built-in text that the fixture's ERRORS section may
// replace (CASE=PASSWORD ;TEXT=NCB1001 ... ;). Texts start with the bank's code, as a bank's
// error texts do; the wrapper passes them on unchanged.
#pragma once

#include <string>

namespace qvcom {

// The text of a call that ran out of memory; written as it stands (no case replaces it).
inline constexpr char kOutOfMemoryText[] = "NCB0010 Out of memory.";

// The built-in text of an error case, or null for a name that is no case. Cases:
// NOCONN, TIMEOUT, NOSESSION, NOTBOUND, THREAD, NOLOGIN, USER, PASSWORD, NAMETAKEN, CARD,
// CERT, UNBOUND, RENEW, NOFILE, WRITE, NOURL, NOREPLY, REQUEST.
const char* DefaultErrorText(const std::string& errorCase);

}  // namespace qvcom
