// A login step's failure in an outside library that says nothing: when QVCom or QVCrypt answers
// false with an error text that is empty or only blanks, the step answers with a message code of
// its own that names the step, so that the failure reaches the host (and the online login
// dialog) with a text it can show. A library's text, where it gives one, stays as it was sent.
// The step's code goes through MessageOf: QVBase raises the code, whose text the host API puts
// after it (session/dllfun.h, MapReturnCode); QVBaseV1 raises its literal text.
//
// A step that stops after telling the user still raises the empty text on purpose
// (session/loginsequence.h); only a library's silence is replaced. Both editions.
#pragma once

#include <string>

#include "edition/exception.h"
#include "edition/export.h"

namespace loginsteps {

// The library's text when it holds more than blanks, else MessageOf(code).
std::string FailureText(const std::string& text, const char* code);

// Runs call(): a TException whose text is empty or only blanks is raised again as
// TException(MessageOf(code)); any other exception passes unchanged.
template <class Call>
decltype(auto) NamedFailure(const char* code, Call&& call) {
  try {
    return call();
  } catch (const TException& e) {
    const std::string text = FailureText(e.message, code);
    if (text == e.message) throw;
    throw TException(text);
  }
}

}  // namespace loginsteps
