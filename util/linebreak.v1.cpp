// The line-break conversions that only QVBaseV1 holds.
#include "util/linebreak.h"

std::string ConvertReturnToCode(const std::string& text, const std::string& token) {
  return linebreak::ToTokens(text, token, token);
}

std::string ConvertReturnToDosRN(const std::string& text) {
  return linebreak::ToTokens(text, "\r\n", "\r\n");
}
