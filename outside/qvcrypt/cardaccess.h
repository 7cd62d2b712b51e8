// The card in the reader for one entry point's call: the card lock held for the call, and the
// card, or the reason there is none ("No card in the reader." or why it cannot be read).
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "outside/qvcrypt/card.h"

namespace qvcrypt {

struct CardAccess {
  std::unique_lock<std::mutex> lock;
  std::optional<Card> card;
  std::string error;
};

CardAccess OpenCard();

}  // namespace qvcrypt
