// Message requests and the placing of their parameters.
//
// A request is a seven-byte message code, alone or followed by a blank and what goes with it:
// two more bytes " ;" start the parameters, which are separated by " ;" ("QVMF006  ;8",
// "QVSM049  ;<reason>"); anything else after the blank ("BAS0002 Invalid application name.")
// is one parameter. In a message text "%1" to "%9" stand for the parameters (a missing one is
// empty) and "%%" for a percent sign; a '%' before anything else stays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wordhoard {

struct MessageRequest {
  std::string_view code;
  std::vector<std::string_view> parameters;
};

// False when text is shorter than seven bytes, or longer with a byte other than a blank eighth.
bool ParseMessageRequest(std::string_view text, MessageRequest& request);

// The text with its placeholders replaced (the text itself when it holds none); parameters are
// inserted as they stand.
std::string PlaceParameters(std::string text, const std::vector<std::string_view>& parameters);

}  // namespace wordhoard
