// QVBase's line-break conversion: the CR and the LF token apart.
#include "util/linebreak.h"

std::string ConvertReturnToCode(const std::string& text, const std::string& crToken,
                                const std::string& lfToken) {
  return linebreak::ToTokens(text, crToken, lfToken);
}
