// What the std::string peers of the record benchmarks share: a value written with its line
// breaks as tokens, the way a std::string user writes it (a find, then appends).
#pragma once

#include <string>

namespace plaintext {

// Appends value with every CR LF written as "<+Rx7Ytsc/>" and every other LF as "<+Nx7Ytsc/>".
inline void AppendEscaped(std::string& text, const std::string& value) {
  if (value.find('\n') == std::string::npos) {
    text += value;
    return;
  }
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
      text += "<+Rx7Ytsc/>";
      ++i;
    } else if (value[i] == '\n') {
      text += "<+Nx7Ytsc/>";
    } else {
      text += value[i];
    }
  }
}

}  // namespace plaintext
