// Fuzz target: the soft card's card.txt reader over any text; what it reads is written and
// read again to the same data.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "outside/qvcrypt/card.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qvcrypt::CardData card;
  std::string error;
  if (!qvcrypt::ParseCardData(text, card, error)) {
    if (error.empty() || error.size() > 127) std::abort();
    return 0;
  }
  qvcrypt::CardData again;
  if (!qvcrypt::ParseCardData(qvcrypt::CardDataText(card), again, error) || again.number != card.number ||
      again.pinRecord != card.pinRecord || again.tries != card.tries || again.maxTries != card.maxTries ||
      again.newCa != card.newCa) {
    std::abort();
  }
  return 0;
}
